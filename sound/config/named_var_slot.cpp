/*
 * Ties a slot's stored name to a host id, looking it up late and keeping the result for later
 * calls.
 */
#include "engine_state.h"

namespace panelaudio {

void NamedVarSlot::assign(std::string_view text) {
  copy_cut(name, text);
  // Forgets the old name's id, so the next access looks up the new one.
  id = -1;
}

void NamedVarSlot::register_with(frame::PanelServices* s) { id = s->register_named_var(name); }

void NamedVarSlot::set(frame::PanelServices* s, double value) {
  s->set_named_var(resolve(s), value);
}

void NamedVarSlot::set_registering(frame::PanelServices* s, double value) {
  if (id <= 0) {
    s->register_named_var(name);
    id = s->find_named_var(name);
  }
  s->set_named_var(id, value);
}

}  // namespace panelaudio
