// Start-up to the first presented frame: wall time of corvenna-headless in
// a temporary copy of the run folder on a script of "expose" and "tick 1"
// (the intro screen drawn, then the end of the script closes the program),
// beside an empty script (start-up and immediate close). Each run is a
// fresh process started with posix_spawn; its status must be 0.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* const kProgram = CV_BINARY_DIR "/corvenna-headless";
std::string RunDir;

bool write_file(const char* name, const char* text) {
  FILE* f = std::fopen(name, "w");
  if (!f) return false;
  std::fputs(text, f);
  return std::fclose(f) == 0;
}

// One run of the program on script; its exit status, or -1.
int run_once(const char* script) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(kProgram), const_cast<char*>(script), nullptr};
  pid_t pid;
  int rc = posix_spawn(&pid, kProgram, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void BM_Startup(benchmark::State& state) {
  const char* script = state.range(0) ? "first_frame.script" : "empty.script";
  for (auto _ : state) {
    if (run_once(script) != 0) {
      state.SkipWithError("corvenna-headless failed");
      break;
    }
  }
}
BENCHMARK(BM_Startup)
    ->ArgName("first_frame")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  char dir[] = "/tmp/cv_bench_start_XXXXXX";
  if (!mkdtemp(dir)) return 1;
  RunDir = dir;
  std::error_code ec;
  fs::copy(CV_SOURCE_DIR "/data", RunDir, fs::copy_options::recursive, ec);
  if (ec || chdir((RunDir + "/BIN").c_str()) != 0 || !write_file("empty.script", "") ||
      !write_file("first_frame.script", "expose\ntick 1\n")) {
    std::fprintf(stderr, "cannot prepare the run folder %s\n", dir);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  int rc = 0;
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) rc = 1;
  else
    benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (chdir("/") == 0) fs::remove_all(RunDir, ec);
  return rc;
}
