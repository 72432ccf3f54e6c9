#pragma once
// Natively every module file carries its own copy of the platform code, so a
// static of one copy stays invisible to the others. An object that must be
// one per process (the audio hub, the window-link peer) is published by
// address in the process environment, marked with the process id so that a
// child that inherits the text never takes an address from another address
// space.
namespace platform::headless {

// The address published under name by this process, or null.
void* published_address(const char* name);
// Publishes the address, or withdraws it (null).
void publish_address(const char* name, void* address);

}  // namespace platform::headless
