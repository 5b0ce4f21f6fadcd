// The permission set the interface runs under: the plug-in commands it may
// invoke and the file-system scope of the fs plug-in. Fixed at build time;
// nothing at run time can widen it.
#pragma once

#include <map>
#include <set>
#include <string>

#include "shell/scope.hpp"

namespace shell {

// Allowed command names by plug-in id.
using Acl = std::map<std::string, std::set<std::string, std::less<>>, std::less<>>;

struct Capability {
  Acl allowed;
  FsScopeConfig fs_scope;
};

// The one capability of the main window and its embedded interface.
Capability app_capability();

}  // namespace shell
