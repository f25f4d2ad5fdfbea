/*
 * Starts copies of the running executable and keeps up to a given number of them going until all
 * are done. RunChildren fills the free places through Spawn, waits for whichever child ends next,
 * and records its time and status in its ChildRun. A stop signal only prevents new starts;
 * children already running are waited for. ScratchFolder holds the outputs, and ChildRunsFailed
 * turns a failed batch into a message and an exit status.
 */
#include "app/ChildRuns.h"

#include "app/StopSignal.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

bool Spawn(ChildRun& r, const std::string& exe)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, r.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The argv pointers refer into these strings, so the list is completed before any pointer is
    // taken and must outlive the spawn call.
    std::vector<std::string> args{exe};
    args.insert(args.end(), r.args.begin(), r.args.end());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    r.started = Clock::now();
    const int rc = posix_spawn(&r.pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0;
}
} // namespace

std::string ExecutablePath()
{
    std::error_code ec;
    const auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

bool RunChildren(std::vector<ChildRun>& runs, int jobs, const char* what, std::string& error)
{
    const std::string exe = ExecutablePath();
    if (exe.empty())
    {
        error = "cannot tell this program's path (no /proc/self/exe)";
        return false;
    }
    size_t next = 0, done = 0, running = 0;
    bool ok = true;
    const auto start = Clock::now();
    while (done < runs.size())
    {
        while (running < static_cast<size_t>(jobs) && next < runs.size() && StopSignal::Received() == 0)
        {
            if (!Spawn(runs[next], exe))
            {
                error = fmt::format("cannot start {}", exe);
                return false;
            }
            ++next;
            ++running;
        }
        if (running == 0)
            break; // stopped by a signal before everything started
        int status = 0;
        // Waits for any child of the process, so the pid is matched against the runs below.
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0)
        {
            // A signal interrupted the wait. Going round again lets the start loop see it and hold
            // back new runs.
            if (errno == EINTR)
                continue;
            error = "lost track of the runs";
            return false;
        }
        for (auto& r : runs)
            if (r.pid == pid)
            {
                r.seconds = Seconds(r.started);
                r.status = status;
                // Cleared because the system may give the same pid to a later child, which would
                // then match this finished run as well.
                r.pid = -1;
                // One failure does not stop the others, and the last one is the one reported. The
                // status is the raw wait value: an exit code of 3 shows as 768.
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                {
                    ok = false;
                    error = fmt::format("{} failed (status {})", r.label, status);
                }
            }
        --running;
        ++done;
        std::fprintf(stderr, "\r%s: %zu/%zu runs done (%.1f s)   ", what, done, runs.size(), Seconds(start));
        std::fflush(stderr);
    }
    std::fprintf(stderr, "\n");
    // A stop outranks any failure noted before it.
    if (StopSignal::Received() != 0)
    {
        error = "stopped";
        return false;
    }
    return ok;
}

ScratchFolder::ScratchFolder(const char* prefix)
{
    std::string tmpl = fmt::format("/tmp/{}-XXXXXX", prefix);
    // mkdtemp replaces the X's in place, so tmpl then holds the real name; on failure m_path stays
    // empty and made() is false.
    if (mkdtemp(tmpl.data()) != nullptr)
        m_path = tmpl;
}

ScratchFolder::~ScratchFolder()
{
    if (made())
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
}

int ChildJobs(int requested)
{
    // hardware_concurrency may return 0 when it cannot tell, hence the floor of 1.
    return requested > 0 ? requested : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int ChildRunsFailed(const char* what, const std::string& error)
{
    std::fprintf(stderr, "%s: %s\n", what, error.c_str());
    // An interrupt, signal 2, gives 130, as a shell would report it.
    return StopSignal::Received() != 0 ? 128 + StopSignal::Received() : 1;
}
