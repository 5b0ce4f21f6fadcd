// Test helpers: a Call that records its answer, and a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "shell/ipc.hpp"

namespace shell::testing {

struct Answer {
  bool ok = false;
  Value value;
  std::string error;
};

// Both resolve() and reject() go through answer(), which passes the first Answer to wait() by a
// promise, so a command may answer from another thread.
class FakeCall : public Call {
 public:
  FakeCall(std::string name, Json args, std::optional<Bytes> payload = std::nullopt)
      : name_(std::move(name)), args_(std::move(args)), payload_(std::move(payload)) {}

  const std::string& name() const override { return name_; }
  const Json& args() const override { return args_; }
  // Null means no payload was given; an empty payload still gives a pointer. It points into this
  // call and must not outlive it.
  const Bytes* payload() const override { return payload_ ? &*payload_ : nullptr; }
  void resolve(Value value) override { answer(Answer{true, std::move(value), {}}); }
  void reject(std::string message) override { answer(Answer{false, Json(), std::move(message)}); }
  std::shared_ptr<Channel> channel(std::string_view) override { return nullptr; }

  // Waits for the answer; a command that never answers fails the test
  // instead of hanging it.
  Answer wait() {
    // A promise gives out its future once, so a second wait() on the same call throws.
    auto f = promise_.get_future();
    if (f.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
      ADD_FAILURE() << name_ << " did not answer";
      return Answer{false, Json(), "no answer"};
    }
    return f.get();
  }
  // Repeated answers count too: a resolve() followed by a reject() gives 2.
  int answers() const { return answers_; }

 private:
  void answer(Answer a) {
    // The atomic increment lets exactly one caller see 0, even when threads race. Later answers
    // are only counted, since a second set_value() would throw.
    if (answers_++ == 0) promise_.set_value(std::move(a));
  }

  std::string name_;
  Json args_;
  std::optional<Bytes> payload_;
  std::promise<Answer> promise_;
  std::atomic<int> answers_{0};
};

inline std::shared_ptr<FakeCall> make_call(std::string name,
                                           Json args = Json::object(),
                                           std::optional<Bytes> payload = std::nullopt) {
  return std::make_shared<FakeCall>(std::move(name), std::move(args), std::move(payload));
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "shell-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own writable buffer.
    if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    // Canonical, so expected paths compare equal to resolved ones.
    path_ = std::filesystem::canonical(templ);
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the folder while the other object still used it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }

 private:
  std::filesystem::path path_;
};

inline void write_text(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  // The temporary stream closes at the end of this statement, so the text can be read back at
  // once.
  std::ofstream(p, std::ios::binary) << text;
}

inline std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace shell::testing
