// Drawing a preview's pages on several threads.
//
// The delivering thread takes the pages in the order they were handed over,
// writes each file and calls the page callback, so files and messages come
// in order and all before the job answers. It draws a page itself when no
// worker has claimed it yet (so a single page, or the first one, does not
// wait for a worker to start), and otherwise waits for the worker's result.
//
// Each drawing thread draws with its own faces (FreeType faces are not safe
// to share between threads) and its own glyph and picture cache; the
// decoded pictures and the canvases are only read.
#include "book_draw.hpp"

#include <algorithm>
#include <utility>

#include "typeset/files.hpp"

namespace typeset::book {

Result<std::vector<std::string>> draw_pages(const Drawing& d) {
  PageStream stream({.fonts = d.fonts,
                     .pictures = d.pictures,
                     .ppi = d.ppi,
                     .dir = d.dir,
                     .on_page = d.on_page,
                     .threads = static_cast<unsigned>(std::min<std::size_t>(
                         d.threads, std::max<std::size_t>(d.list.size(), 1)))});
  for (const std::size_t n : d.list) {
    // The canvases outlive the drawing: the stream only borrows them.
    stream.add(n, std::shared_ptr<const pdf::Canvas>(std::shared_ptr<void>(), &d.canvases[n - 1]),
               d.canvases.size(), d.width, d.height);
  }
  stream.close();
  return stream.deliver();
}

PageStream::PageStream(const StreamSetup& setup)
    : setup_(setup), window_(4 * static_cast<std::size_t>(std::max(setup.threads, 1u))) {
  const unsigned helpers = setup.threads > 1 ? setup.threads - 1 : 0;
  workers_.reserve(helpers);
  for (unsigned t = 0; t < helpers; ++t) workers_.emplace_back([this] { work(); });
}

PageStream::~PageStream() {
  stop();
  workers_.clear();
}

void PageStream::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  room_.notify_all();
}

void PageStream::add(std::size_t page,
                     std::shared_ptr<const pdf::Canvas> canvas,
                     std::optional<std::size_t> count,
                     double width,
                     double height) {
  {
    const std::lock_guard lock(mutex_);
    // After a failure nothing more is delivered, so nothing more is kept.
    if (closed_ || stopping_) return;
    items_.push_back(Item{.page = page,
                          .canvas = std::move(canvas),
                          .count = count,
                          .width = width,
                          .height = height});
  }
  ready_.notify_all();
  room_.notify_all();
}

void PageStream::restart() {
  {
    const std::lock_guard lock(mutex_);
    if (closed_ || stopping_) return;
    for (std::size_t i = next_; i < items_.size(); ++i) {
      items_[i].dropped = true;
      items_[i].canvas.reset();
    }
    items_.push_back(Item{.restart = true});
    next_ = items_.size();
  }
  ready_.notify_all();
}

void PageStream::close(std::exception_ptr thrown) {
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    if (thrown && !thrown_) thrown_ = std::move(thrown);
  }
  ready_.notify_all();
  room_.notify_all();
}

void PageStream::work() {
  try {
    const font::Fonts fonts = setup_.fonts.sibling();
    raster::Cache cache;
    for (;;) {
      std::size_t i = 0;
      std::shared_ptr<const pdf::Canvas> canvas;
      double width = 0;
      double height = 0;
      {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] {
          return stopping_ || (closed_ && next_ >= items_.size()) ||
                 (next_ < items_.size() && next_ < delivered_ + window_);
        });
        if (stopping_ || next_ >= items_.size()) return;
        i = next_++;
        const Item& item = items_[i];
        if (item.restart || item.dropped) continue;
        canvas = item.canvas;
        width = item.width;
        height = item.height;
      }
      auto png = raster::page(*canvas, fonts, setup_.pictures, cache, width, height, setup_.ppi);
      canvas.reset();
      {
        const std::lock_guard lock(mutex_);
        items_[i].png = std::move(png);
        items_[i].canvas.reset();
      }
      ready_.notify_all();
    }
  } catch (...) {
    {
      const std::lock_guard lock(mutex_);
      if (!thrown_) thrown_ = std::current_exception();
    }
    ready_.notify_all();
  }
}

Result<std::vector<std::string>> PageStream::deliver() {
  // However delivering ends early, nothing more is drawn or kept: a
  // producer still running hands its pages over to no one.
  try {
    Result<std::vector<std::string>> names = deliver_all();
    if (!names) stop();
    return names;
  } catch (...) {
    stop();
    throw;
  }
}

Result<std::vector<std::string>> PageStream::deliver_all() {
  std::vector<std::string> names;
  std::size_t since_restart = 0;  // pages reported since the last restart
  raster::Cache cache;
  for (std::size_t i = 0;; ++i) {
    Item item;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [&] { return thrown_ || closed_ || i < items_.size(); });
      if (thrown_) std::rethrow_exception(thrown_);
      if (i >= items_.size()) break;  // closed, and everything delivered
      if (i == next_ && !items_[i].restart && !items_[i].dropped) {
        // No worker has it yet: draw it here rather than wait.
        ++next_;
        const std::shared_ptr<const pdf::Canvas> canvas = items_[i].canvas;
        const double width = items_[i].width;
        const double height = items_[i].height;
        lock.unlock();
        auto png =
            raster::page(*canvas, setup_.fonts, setup_.pictures, cache, width, height, setup_.ppi);
        lock.lock();
        items_[i].png = std::move(png);
      } else if (i == next_) {
        ++next_;  // a restart mark or a dropped page: nothing to draw
      }
      ready_.wait(lock, [&] {
        return thrown_ || items_[i].restart || items_[i].dropped || items_[i].png.has_value();
      });
      if (thrown_) std::rethrow_exception(thrown_);
      item = std::move(items_[i]);
      items_[i] = Item{};
      delivered_ = i + 1;
    }
    room_.notify_all();
    if (item.restart) {
      if (since_restart > 0 && setup_.on_page) {
        try {
          setup_.on_page(Drawn{.count = std::nullopt, .page = 0, .name = {}, .restart = true});
        } catch (...) {
          // Telling someone is not part of the job.
        }
      }
      since_restart = 0;
      names.clear();
      continue;
    }
    if (item.dropped) continue;
    if (!*item.png) return item.png->failure();
    std::string name = page_name(item.page);
    Result<Done> written = files::write_bytes(setup_.dir / name, item.png->value());
    if (!written) return fail(name + ": " + written.error());
    if (setup_.on_page) {
      try {
        setup_.on_page(
            Drawn{.count = item.count, .page = item.page, .name = name, .restart = false});
      } catch (...) {
        // The page is written; telling someone about it is not part of the job.
      }
    }
    ++since_restart;
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace typeset::book
