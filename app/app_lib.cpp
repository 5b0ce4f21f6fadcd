// Start-up of the program.
//
// In this order:
//   1. the application builder;
//   2. the plug-ins window-state, fs, shell and dialog;
//   3. the setup hook, which adds the log plug-in once the window exists;
//   4. the command handler of the two typesetting commands;
//   5. the application context, built on a thread of its own whose stack
//      is set to 8 MiB explicitly, and joined;
//   6. the application, from the builder and the context;
//   7. the event loop, until the application exits.
//
// Fatal failures end the process with a report on standard error and exit
// status 101.

#include "app_lib.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <shell/application.hpp>
#include <shell/dialogs.hpp>
#include <shell/fs.hpp>
#include <shell/log.hpp>
#include <shell/plugins.hpp>
#include <shell/scope.hpp>
#include <string>

#include "commands.hpp"
#include "config.hpp"

namespace app_lib {
namespace {

constexpr std::size_t context_stack_bytes = 8 * 1024 * 1024;

struct ContextJob {
  std::optional<shell::Context> context;
};

void* build_context_thread(void* data) noexcept {
  auto* job = static_cast<ContextJob*>(data);
  try {
    job->context = build_context();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillmere: the context thread aborted: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "quillmere: the context thread aborted\n");
  }
  return nullptr;
}

[[noreturn]] void context_thread_failed(int error) {
  std::string message = "unable to create thread with 8MiB stack: ";
  message += std::strerror(error);
  message += " (os error " + std::to_string(error) + ")";
  shell::fatal(message);
}

shell::Context build_context_on_thread() {
  pthread_attr_t attr;
  if (int rc = pthread_attr_init(&attr); rc != 0) context_thread_failed(rc);
  if (int rc = pthread_attr_setstacksize(&attr, context_stack_bytes); rc != 0)
    context_thread_failed(rc);
  ContextJob job;
  pthread_t thread{};
  int rc = pthread_create(&thread, &attr, build_context_thread, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) context_thread_failed(rc);
  pthread_join(thread, nullptr);
  if (!job.context) {
    std::fprintf(stderr, "quillmere: failed to create the generated application context\n");
    std::exit(101);
  }
  return std::move(*job.context);
}

shell::PluginSpec fs_plugin_spec() {
  return shell::PluginSpec{
      .id = "fs",
      .init = [](shell::App& app) -> shell::Result<shell::Plugin> {
        auto scope = std::make_shared<const shell::FsScope>(app.context().capability.fs_scope,
                                                            app.folders());
        return shell::fs_plugin(std::move(scope), app.resources());
      },
  };
}

shell::PluginSpec shell_plugin_spec() {
  return shell::PluginSpec{
      .id = "shell",
      .init = [](shell::App& app) -> shell::Result<shell::Plugin> {
        return shell::shell_plugin(app.context().shell_open_scope);
      },
  };
}

shell::PluginSpec dialog_plugin_spec() {
  return shell::PluginSpec{
      .id = "dialog",
      .init = [](shell::App& app) -> shell::Result<shell::Plugin> {
        return shell::dialog_plugin(
            [&app]() -> GtkWindow* {
              shell::Window* window = app.window("main");
              return window != nullptr ? window->gtk_window() : nullptr;
            },
            shell::load_dialog_folders(shell::dialog_folders_path(app.folders()),
                                       app.folders().home.string()));
      },
  };
}

// Adds the log plug-in: one file in the log folder, records from Info up,
// 2,000,000 bytes at most, one file kept, UTC time stamps.
shell::Result<shell::Done> setup(shell::App& app) {
  auto file = shell::LogFile::open(shell::log_file_path(app.folders()), shell::log_max_bytes);
  if (!file) return file.failure();
  return app.add_plugin(shell::PluginSpec{
      .id = "log",
      .init = [file = file.value()](shell::App&) -> shell::Result<shell::Plugin> {
        return shell::log_plugin(file);
      },
  });
}

}  // namespace

[[noreturn]] void run() {
  shell::Builder builder;
  builder.plugin(shell::window_state_plugin())
      .plugin(fs_plugin_spec())
      .plugin(shell_plugin_spec())
      .plugin(dialog_plugin_spec());
  builder.setup(setup);
  builder.invoke_handler(handle_command);

  shell::Context context = build_context_on_thread();

  auto app = std::move(builder).build(std::move(context));
  if (!app) shell::fatal("running the application failed: " + app.error());

  int status = app.value()->run();
  app.value().reset();
  std::exit(status);
}

}  // namespace app_lib
