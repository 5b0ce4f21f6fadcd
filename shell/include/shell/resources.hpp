// Native objects the page holds by number: open files and line readers of
// the fs plug-in. A command that makes one answers its id; later commands
// name it by that id, and `plugin:resources|close {rid}` lets it go. When
// the page loads a new document, everything the old one held is closed.
//
// Thread-safe: commands run on the blocking pool.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "shell/ipc.hpp"
#include "shell/result.hpp"

namespace shell {

using ResourceId = std::uint32_t;

class Resource {
 public:
  virtual ~Resource() = default;
};

class ResourceTable {
 public:
  ResourceId add(std::shared_ptr<Resource> resource);
  // The resource, or null when the id names none (closed, never made).
  std::shared_ptr<Resource> get(ResourceId id) const;
  // The resource as a T, or null when the id names none or another kind.
  template <class T>
  std::shared_ptr<T> get_as(ResourceId id) const {
    return std::dynamic_pointer_cast<T>(get(id));
  }
  // Forgets the id; the object goes when the last command using it ends.
  bool close(ResourceId id);
  void clear();

 private:
  mutable std::mutex mutex_;
  ResourceId next_ = 1;
  std::map<ResourceId, std::shared_ptr<Resource>> resources_;
};

// The argument `rid`: a resource id, or the message rejecting it.
Result<ResourceId> resource_id_arg(const Json& args);

// The resources plug-in: close {rid} -> null.
Plugin resources_plugin(std::shared_ptr<ResourceTable> table);

}  // namespace shell
