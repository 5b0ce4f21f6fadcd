// Drawing a preview's pages on several threads.
//
// Workers claim pages in list order from a shared counter and draw them into
// slots; the calling thread takes the slots in list order, writes each file
// and calls the page callback, so files and messages come in order and all
// before the job answers. The calling thread draws the first page itself,
// with the job's faces, so it does not wait for a worker to start. A worker claims a page only
// while it lies within a window of the last page delivered, so finished pages waiting for an
// earlier one cannot pile up in memory.
//
// Each worker draws with its own sibling of the job's faces (FreeType faces
// are not safe to share between threads) and its own glyph and picture
// cache; the decoded pictures and the canvases are only read. Drawing takes
// no lock: the one mutex guards the counter, the slots and the stop flag,
// once per page.
//
// An exception on a worker is carried to the calling thread and thrown there
// again, into the job's own handler.
#include "book_draw.hpp"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "typeset/files.hpp"

namespace typeset::book {
namespace {

using Png = Result<std::vector<std::uint8_t>>;

// Writes one drawn page and reports it; a failure text when it cannot.
std::optional<Failure> deliver(const Drawing& d,
                               std::size_t n,
                               Png png,
                               std::vector<std::string>& names) {
  if (!png) return png.failure();
  std::string name = page_name(n);
  Result<Done> written = files::write_bytes(d.dir / name, png.value());
  if (!written) return fail(name + ": " + written.error());
  if (d.on_page) {
    try {
      d.on_page(d.canvases.size(), n, name);
    } catch (...) {
      // The page is written; telling someone about it is not part of the job.
    }
  }
  names.push_back(std::move(name));
  return std::nullopt;
}

struct Shared {
  std::mutex mutex;
  std::condition_variable ready;  // a slot was filled, or a worker threw
  std::condition_variable room;   // a page was delivered, or the drawing stops
  std::vector<std::optional<Png>> slots;
  std::size_t next = 0;       // the next page to claim
  std::size_t delivered = 0;  // pages written and reported
  bool stop = false;
  std::exception_ptr thrown;
};

void work(const Drawing& d, Shared& s, std::size_t window) {
  try {
    const font::Fonts fonts = d.fonts.sibling();
    raster::Cache cache;
    for (;;) {
      std::size_t i = 0;
      {
        std::unique_lock lock(s.mutex);
        s.room.wait(lock, [&] { return s.stop || s.next < s.delivered + window; });
        if (s.stop || s.next >= d.list.size()) return;
        i = s.next++;
      }
      Png png = raster::page(d.canvases[d.list[i] - 1], fonts, d.pictures, cache, d.width, d.height,
                             d.ppi);
      {
        const std::lock_guard lock(s.mutex);
        s.slots[i] = std::move(png);
      }
      s.ready.notify_all();
    }
  } catch (...) {
    {
      const std::lock_guard lock(s.mutex);
      if (!s.thrown) s.thrown = std::current_exception();
      s.stop = true;
    }
    s.ready.notify_all();
    s.room.notify_all();
  }
}

// Stops the workers (and so lets them be joined) however the drawing ends.
struct StopOnExit {
  Shared& s;
  ~StopOnExit() {
    {
      const std::lock_guard lock(s.mutex);
      s.stop = true;
    }
    s.room.notify_all();
  }
};

}  // namespace

Result<std::vector<std::string>> draw_pages(const Drawing& d) {
  std::vector<std::string> names;
  names.reserve(d.list.size());
  const std::size_t threads = std::min<std::size_t>(d.threads, d.list.size());
  if (threads <= 1) {
    raster::Cache cache;
    for (const std::size_t n : d.list) {
      Png png =
          raster::page(d.canvases[n - 1], d.fonts, d.pictures, cache, d.width, d.height, d.ppi);
      if (auto failure = deliver(d, n, std::move(png), names)) return *failure;
    }
    return names;
  }

  Shared s;
  s.slots.resize(d.list.size());
  // The first page is drawn here, with the job's own faces, while the
  // workers start and open theirs: it is the one the author waits for.
  s.next = 1;
  const std::size_t window = 4 * threads;
  std::vector<std::jthread> workers;
  // Declared after the workers, so it stops them before they are joined.
  const StopOnExit stop_on_exit{s};
  workers.reserve(threads);
  for (std::size_t t = 0; t < threads; ++t) {
    workers.emplace_back([&d, &s, window] { work(d, s, window); });
  }

  auto delivered = [&s] {
    {
      const std::lock_guard lock(s.mutex);
      ++s.delivered;
    }
    s.room.notify_all();
  };
  {
    raster::Cache cache;
    Png first = raster::page(d.canvases[d.list[0] - 1], d.fonts, d.pictures, cache, d.width,
                             d.height, d.ppi);
    if (auto failure = deliver(d, d.list[0], std::move(first), names)) return *failure;
    delivered();
  }
  for (std::size_t i = 1; i < d.list.size(); ++i) {
    std::optional<Png> png;
    {
      std::unique_lock lock(s.mutex);
      s.ready.wait(lock, [&] { return s.slots[i].has_value() || s.thrown; });
      if (!s.slots[i]) std::rethrow_exception(s.thrown);
      png = std::move(s.slots[i]);
      s.slots[i].reset();
    }
    if (auto failure = deliver(d, d.list[i], std::move(*png), names)) return *failure;
    delivered();
  }
  return names;
}

}  // namespace typeset::book
