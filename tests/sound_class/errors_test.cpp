// Texts of the error boxes.
#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "sound_errors.h"

namespace {

using panelaudio::class_error_text;
using panelaudio::sound_error_text;

// Facility 2168 is 0x878, the upper half of the code without its top bit, and ID 150 is 0x96, the
// lower half. For the same code the class text fills the message line with the multimedia
// fallback, while the sound text leaves that line empty.
TEST(SoundErrors, DirectSoundCodesUseTheDirectSoundForm) {
  const std::string t = class_error_text(L"C:\\a.wav", static_cast<long>(0x88780096), 9);
  EXPECT_EQ(t, "DirectSound Error\nFacility 2168\nError ID 150\nMMSystem - Unspecified Error\n"
               "Full Error Code 0x88780096\nLocation 9\nFile: C:\\a.wav");
  EXPECT_EQ(sound_error_text(static_cast<long>(0x88780096), "C:\\a.wav", 7),
            "DirectSound Error\nFacility 2168\nError ID 150\n\nFull Error Code 0x88780096\n\n"
            "Sound C:\\a.wav\nAction 7");
}

TEST(SoundErrors, OtherCodesUseTheGeneralForm) {
  // A null file name must still give a complete text, ending in a bare "File ". This form has no
  // colon after "File", unlike the DirectSound one. The system message brings its own "\r\n", so a
  // blank line follows it.
  EXPECT_EQ(class_error_text(nullptr, static_cast<long>(0x8007000E), 7),
            "Error Encountered\nFacility 7\nError ID 14\nNot enough memory resources are available to "
            "complete this operation.\r\n\nFull Error Code 0x8007000e\nLocation 7\nFile ");
  // 272 is 0x110, so the facility is 0 and the whole value is the ID. The message comes from the
  // multimedia table and has no "\r\n" of its own.
  EXPECT_EQ(class_error_text(L"x.wav", 272, 5),
            "Error Encountered\nFacility 0\nError ID 272\nMMIOERR_INVALIDFILE: default file error\n"
            "Full Error Code 0x110\nLocation 5\nFile x.wav");
  EXPECT_EQ(sound_error_text(2, "x.wav", 1),
            "Error Encountered\nFacility 0\nError ID 2\nThe system cannot find the file specified.\r\n\n"
            "Full Error Code 0x2\n\nSound x.wav\nAction 1");
}

TEST(SoundErrors, MultimediaTextsAndTheirFallback) {
  EXPECT_STREQ(panelaudio::MmErrorText(1), "MMSYSERR_ERROR: unspecified error");
  EXPECT_STREQ(panelaudio::MmErrorText(14), "MMSYSERR_INVALIDALIAS: bad registry database");
  EXPECT_STREQ(panelaudio::MmErrorText(266), "MMIOERR_UNBUFFERED");
  EXPECT_STREQ(panelaudio::MmErrorText(1026), "MIXERR_INVALVALUE");
  // A code between known entries and the success value 0 both get the fallback text, so callers
  // receive a printable string for them.
  EXPECT_STREQ(panelaudio::MmErrorText(22), "MMSystem - Unspecified Error");
  EXPECT_STREQ(panelaudio::MmErrorText(0), "MMSystem - Unspecified Error");
}

TEST(SoundErrors, TextIsCutTo511Characters) {
  const std::wstring long_name(800, L'x');
  // The 800-character name is longer than the limit by itself, so the length must be exactly 511
  // whatever text precedes it.
  EXPECT_EQ(class_error_text(long_name.c_str(), 2, 5).size(), 511u);
  const std::string long_path(800, 'y');
  EXPECT_EQ(sound_error_text(2, long_path.c_str(), 1).size(), 511u);
}

TEST(SoundErrors, BoxesCarryCaptionAndWarningIcon) {
  platform::clear_message_box_log();
  panelaudio::set_class_captions("", L"");
  panelaudio::ReportClassError(L"a.wav", 2, 5);
  panelaudio::set_class_captions("C:\\g\\panelaudio.gau", L"C:\\g\\panelaudio.gau");
  panelaudio::ReportClassError(nullptr, 2, 10);
  panelaudio::ReportSoundError(2, "a.wav", 1, "C:\\g\\panelaudio.gau");
  auto log = platform::message_box_log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].caption, "cGaugeSoundClass");
  EXPECT_EQ(log[1].caption, "C:\\g\\panelaudio.gau");
  EXPECT_EQ(log[2].caption, "C:\\g\\panelaudio.gau");
  for (const auto& b : log) EXPECT_EQ(b.flags, platform::kBoxIconWarning);
  // Captions stay set between calls, so they are put back to empty for whichever test runs next.
  panelaudio::set_class_captions("", L"");
}

}  // namespace
