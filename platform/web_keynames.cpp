// The browser build reads no settings file, so it binds no keys: the page
// maps its keys itself.
#include "platform/bindings.h"

namespace vs {

int scancode_named(std::string_view) { return -1; }
int button_named(std::string_view) { return -1; }
std::vector<std::string> key_names() { return {}; }
std::vector<std::string> button_names() { return {}; }

}  // namespace vs
