// Drawing a preview's pages: on several threads, delivered in page order,
// from a list known at once or from pages handed over as a layout makes them.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "typeset/book.hpp"
#include "typeset/font.hpp"
#include "typeset/pdf.hpp"
#include "typeset/raster.hpp"
#include "typeset/result.hpp"

namespace typeset::book {

struct Drawing {
  std::span<const pdf::Canvas> canvases;
  const font::Fonts& fonts;
  const raster::Pictures& pictures;
  double width = 0;  // the sheet, points
  double height = 0;
  double ppi = 0;
  std::span<const std::size_t> list;  // page numbers from 1, all inside the book
  const std::filesystem::path& dir;
  const PageCallback& on_page;
  unsigned threads = 1;
};

// Draws the pages of `list` in its order into dir/page_name(n), calling
// `on_page` after each file is written (with the count of `canvases`), and
// returns the names written. It is a `PageStream` given the whole list at
// once: every byte written is the same for any thread count. The first
// failure in list order ends the drawing: files and calls before it stand,
// nothing after it is written.
Result<std::vector<std::string>> draw_pages(const Drawing& drawing);

// What a page stream needs besides its pages. `fonts` are for the thread
// that delivers, which draws too; every other drawing thread works with a
// sibling of its own.
struct StreamSetup {
  const font::Fonts& fonts;
  const raster::Pictures& pictures;
  double ppi = 0;
  const std::filesystem::path& dir;
  const PageCallback& on_page;
  unsigned threads = 1;  // drawing threads, the delivering one included
};

// Pages handed over one by one by a producer (a layout on another thread),
// drawn ahead by workers, and written and reported strictly in the order
// they were handed over by the one thread that calls `deliver`.
//
// Workers claim pages in order and only within a window of the last page
// delivered, so finished pages waiting for an earlier one cannot pile up in
// memory; the delivering thread draws the next page itself when no worker
// has claimed it yet. Drawing takes no lock: the one mutex guards the list,
// the counters and the flags, a few times per page. An exception on a
// worker or of the producer is thrown again from `deliver`.
class PageStream {
 public:
  explicit PageStream(const StreamSetup& setup);
  ~PageStream();  // stops the workers and joins them
  PageStream(const PageStream&) = delete;
  PageStream& operator=(const PageStream&) = delete;

  // Producer side, from any one thread.
  // The next page: number `page`, drawn on a sheet of `width` × `height`
  // points, reported with `count`.
  void add(std::size_t page,
           std::shared_ptr<const pdf::Canvas> canvas,
           std::optional<std::size_t> count,
           double width,
           double height);
  // The pages handed over so far are void: those not yet claimed are
  // dropped, and a restart is reported after the ones already drawing
  // (when any page was reported since the last restart).
  void restart();
  // Nothing more comes; `thrown`, when set, is thrown again from `deliver`.
  void close(std::exception_ptr thrown = nullptr);

  // Delivering side: writes and reports every page until the stream is
  // closed and all are delivered, or the first failure. The names written
  // since the last restart, in order.
  Result<std::vector<std::string>> deliver();

 private:
  struct Item {
    std::size_t page = 0;
    std::shared_ptr<const pdf::Canvas> canvas{};
    std::optional<std::size_t> count{};
    double width = 0;
    double height = 0;
    bool restart = false;  // a restart mark, not a page
    bool dropped = false;  // voided by a restart before anyone claimed it
    std::optional<Result<std::vector<std::uint8_t>>> png{};
  };

  void work();
  void stop();
  Result<std::vector<std::string>> deliver_all();

  StreamSetup setup_;
  std::mutex mutex_;
  std::condition_variable ready_;  // a page was drawn or added, the stream closed, or a throw
  std::condition_variable room_;   // a page was added or delivered, or the stream stops
  std::vector<Item> items_;
  std::size_t next_ = 0;       // the next item to claim
  std::size_t delivered_ = 0;  // items delivered
  bool closed_ = false;
  bool stopping_ = false;
  std::exception_ptr thrown_;
  std::size_t window_ = 0;
  // Last, so that they are joined before anything they use goes.
  std::vector<std::jthread> workers_;
};

}  // namespace typeset::book
