// The table of resources the page holds, and the plug-in that closes them.
#include "shell/resources.hpp"

#include <limits>
#include <string>
#include <utility>

namespace shell {

ResourceId ResourceTable::add(std::shared_ptr<Resource> resource) {
  std::lock_guard lock(mutex_);
  // Ids are not reused while the program runs (wrapping past 2^32 - 1
  // skips ids still held), so a stale id never reaches a newer object.
  while (next_ == 0 || resources_.contains(next_)) ++next_;
  ResourceId id = next_++;
  resources_.emplace(id, std::move(resource));
  return id;
}

std::shared_ptr<Resource> ResourceTable::get(ResourceId id) const {
  std::lock_guard lock(mutex_);
  auto it = resources_.find(id);
  return it == resources_.end() ? nullptr : it->second;
}

bool ResourceTable::close(ResourceId id) {
  std::lock_guard lock(mutex_);
  return resources_.erase(id) == 1;
}

void ResourceTable::clear() {
  std::map<ResourceId, std::shared_ptr<Resource>> old;
  {
    std::lock_guard lock(mutex_);
    old.swap(resources_);
  }
  // Closing files happens here, outside the lock.
}

Result<ResourceId> resource_id_arg(const Json& args) {
  auto it = args.find("rid");
  auto id = it == args.end() ? std::nullopt : as_unsigned(*it);
  if (!id || *id > std::numeric_limits<ResourceId>::max()) {
    return fail("invalid args: `rid` must be a resource id");
  }
  return static_cast<ResourceId>(*id);
}

Plugin resources_plugin(std::shared_ptr<ResourceTable> table) {
  Plugin p;
  p.id = "resources";
  p.commands.emplace("close", [table = std::move(table)](const CallPtr& call) {
    auto id = resource_id_arg(call->args());
    if (!id) return call->reject(id.error());
    if (!table->close(id.value())) {
      return call->reject("no resource has the id " + std::to_string(id.value()));
    }
    call->resolve(Json(nullptr));
  });
  return p;
}

}  // namespace shell
