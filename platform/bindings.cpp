/*
 * Finds an action by a linear, case-blind scan of action_names, whose index doubles as the Action
 * value.
 */
#include "platform/bindings.h"

#include <cctype>
#include <iterator>

namespace vs {

bool action_named(std::string_view name, Action& out) {
  for (size_t i = 0; i < std::size(action_names); ++i) {
    const std::string_view known = action_names[i];
    // Equal lengths keep both indexes below in range.
    if (known.size() != name.size()) continue;
    bool same = true;
    for (size_t c = 0; c < name.size() && same; ++c)
      same = std::tolower(static_cast<unsigned char>(name[c])) == std::tolower(static_cast<unsigned char>(known[c]));
    if (same) {
      out = static_cast<Action>(i);
      return true;
    }
  }
  // No match, as for an empty name, leaves out untouched.
  return false;
}

}  // namespace vs
