/*
 * Runs conky against scripted processor counters and meters what it costs. RunConkyPeer checks its
 * needs, writes its files into a TempFolder, starts the writer, waits for its first output, and
 * then starts conky with those files mounted over the system's. After the warm-up it reads CPU
 * times, clock and file opens at both ends of the measured span, and the differences make the
 * result. Signals set one shared flag, which Pause turns into an exception, so that an interrupted
 * run unwinds through the same destructors as a finished one.
 */
#include "bench/ConkyPeer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sched.h>
#include <sstream>
#include <stdexcept>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "bench/ConkyConfig.h"
#include "bench/ProcessMeter.h"

namespace {

// Written by the signal handler and read by Pause, hence the one integer type that a handler may
// portably set.
volatile std::sig_atomic_t StopAsked = 0;

// Does no more than set the flag: a handler can neither throw nor do the clean-up itself.
void AskStop(int) { StopAsked = 1; }

// While a run lasts, Ctrl+C or a TERM ends it through the destructors below, which stop conky
// and the writer and remove their files.
class StopSignals {
public:
    StopSignals()
    {
        // Cleared before the handlers go in; the other way round, a signal arriving in between
        // would be forgotten.
        StopAsked = 0;
        struct sigaction stop {};
        stop.sa_handler = AskStop;
        sigaction(SIGINT, &stop, &oldInterrupt);
        sigaction(SIGTERM, &stop, &oldTerminate);
    }
    ~StopSignals()
    {
        sigaction(SIGINT, &oldInterrupt, nullptr);
        sigaction(SIGTERM, &oldTerminate, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction oldInterrupt {
    }, oldTerminate{};
};

class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp replaces the six X's in place, so the pattern must be writable and afterwards
        // holds the folder's real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "sorvane-peer.XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "making a temporary folder");
        path_ = pattern;
    }
    ~TempFolder()
    {
        // The overload with an error code does not throw for file system errors, which matters in
        // a destructor that may run while another exception unwinds.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Source is the file that the child sees when it opens Target.
struct BindMount {
    std::string Source;
    std::string Target;
};

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing before the check brings out a failed open or a full disk here; left to the
    // destructor, the error would go unnoticed.
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened reads as empty, so a missing log adds nothing to a message and a
// vanished process has no status lines.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Spawn uses execv, which does not search PATH, so the full path is found here; an empty string
// means not found.
std::string FindOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + program;
        // A folder can pass the X_OK test as well, hence the second condition.
        if (access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate)) return candidate;
    }
    return {};
}

// Reports through the pipe, where any bytes at all mean failure to the parent. _exit skips the
// destructors and the stdio flush, which belong to the parent: the forked copy of TempFolder must
// not delete the real folder.
[[noreturn]] void FailInChild(int reportFd, const std::string& what, int error)
{
    const std::string message = what + ": " + std::strerror(error);
    if (write(reportFd, message.data(), message.size()) < 0) {
        // Nothing is left to tell it with; the parent sees an exit without a report.
    }
    _exit(127);
}

// Starts command with its output in logPath; with mounts, in a mount namespace of its own where
// each source is bind-mounted over its target. Throws with the child's reason when the
// namespace cannot be made or the program cannot be run.
pid_t Spawn(const std::vector<std::string>& command, const std::string& logPath, const std::vector<BindMount>& mounts)
{
    std::vector<char*> argv;
    // execv takes non-const pointers but leaves the strings alone; they point into command, which
    // outlives the call.
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int report[2];
    // Close-on-exec makes the pipe tell success from failure: a successful execv closes the
    // child's end with nothing written, and the parent reads end of file.
    if (pipe2(report, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (pid == 0) {
        close(report[0]);
        // A benchmark that is killed must not leave conky drawing or the writer writing.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died between fork and prctl, no death signal would come any more; a
        // changed parent id gives that away.
        if (getppid() != parent) _exit(127);
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (log < 0 || nothing < 0) FailInChild(report[1], "cannot open " + logPath, errno);
        // Copies made by dup2 lose the close-on-exec flag, so the three standard streams survive
        // execv while the descriptors they came from close.
        dup2(nothing, STDIN_FILENO);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        // The order matters: first the child's own namespace, then private propagation, then the
        // binds, all before execv so that the program starts with the files in place.
        if (!mounts.empty()) {
            if (unshare(CLONE_NEWNS) != 0) FailInChild(report[1], "cannot make a private mount namespace", errno);
            // Otherwise the bind mounts below would show through to the machine's own namespace.
            if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                FailInChild(report[1], "cannot make the mounts private", errno);
            for (const BindMount& m : mounts)
                if (mount(m.Source.c_str(), m.Target.c_str(), nullptr, MS_BIND, nullptr) != 0)
                    FailInChild(report[1], "cannot bind " + m.Source + " over " + m.Target, errno);
        }
        execv(argv[0], argv.data());
        FailInChild(report[1], "cannot run " + command[0], errno);
    }
    // With its own copy of the write end open, the parent would never see end of file below.
    close(report[1]);
    std::string message;
    char buffer[512];
    for (;;) {
        // Blocks until the child has either started the program or failed. A read interrupted by a
        // signal is tried again, and a long message is gathered piece by piece.
        const ssize_t n = read(report[0], buffer, sizeof buffer);
        if (n > 0)
            message.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(report[0]);
    if (!message.empty()) {
        // Reaps the failed child, since no ChildProcess will own it.
        waitpid(pid, nullptr, 0);
        throw std::runtime_error(message);
    }
    return pid;
}

// A started program, stopped (TERM, then KILL after three seconds) and reaped when it goes.
class ChildProcess {
public:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // A result of 0 means still running. Any other result means that the child is reaped or gone,
    // so its id is dropped: the system may reuse it, and Stop must not signal a stranger.
    bool Running()
    {
        if (pid_ <= 0) return false;
        if (waitpid(pid_, nullptr, WNOHANG) == 0) return true;
        pid_ = 0;
        return false;
    }

    void Stop()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // 150 steps of 20 ms make up the three seconds.
        const timespec step{0, 20'000'000};
        for (int i = 0; i < 150; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) != 0) {
                pid_ = 0;
                return;
            }
            nanosleep(&step, nullptr);
        }
        // KILL cannot be caught or ignored, so the wait that follows may block.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    // 0 once the child has been reaped, which makes a second Stop do nothing.
    pid_t pid_;
};

// Waits for seconds; throws when a stop was asked for meanwhile.
void Pause(double seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Sleeps in steps of 50 ms so that a stop is noticed soon. The deadline is fixed beforehand,
    // so a sleep cut short by a signal does not shorten the pause.
    const timespec step{0, 50'000'000};
    while (std::chrono::steady_clock::now() < until) {
        if (StopAsked) throw std::runtime_error("interrupted");
        nanosleep(&step, nullptr);
    }
    // Catches a signal from the last step, and one that came before a pause of zero seconds.
    if (StopAsked) throw std::runtime_error("interrupted");
}

// Counts the times the file is opened, whichever mount namespace it is opened from: conky opens
// /proc/stat once for every update. Closes are watched too: inotify merges an event into an
// unread one just like it, and an open after a close never is one.
class OpenCounter {
public:
    // The file must exist already. The watch belongs to the file rather than to the path, which is
    // why opens through a bind mount count too. Non-blocking reads let Take stop when the queue is
    // empty.
    explicit OpenCounter(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ < 0 || inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_CLOSE_NOWRITE) < 0)
            throw std::system_error(errno, std::generic_category(), "watching " + path);
    }
    ~OpenCounter() { close(fd_); }
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    // The opens since the last call.
    long Take()
    {
        long opens = 0;
        // Event headers are read in place, so the buffer needs their alignment.
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & IN_OPEN) ++opens;
                // Events vary in length: a header, then len bytes of name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opens;
    }

private:
    int fd_;
};

// Holds conky back until there are counters to read; 100 rounds of 0.05 s make the 5 s in the
// message.
void WaitForContent(const std::string& path, ChildProcess& writer, const std::string& logPath)
{
    for (int i = 0; i < 100; ++i) {
        std::error_code error;
        // On failure file_size returns the largest value of its type, which is also above 0, so
        // the error has to be tested as well.
        if (std::filesystem::file_size(path, error) > 0 && !error) return;
        if (!writer.Running()) throw std::runtime_error("scripted_proc_stat ended: " + ReadFile(logPath));
        Pause(0.05);
    }
    throw std::runtime_error("scripted_proc_stat wrote nothing in 5 s");
}

// Called after the warm-up and again after the measurement, so that figures from a conky that died
// or drew nothing are thrown away.
void ExpectRunning(ChildProcess& conky, const std::string& logPath)
{
    const std::string log = ReadFile(logPath);
    if (!conky.Running()) throw std::runtime_error("conky ended early; it said:\n" + log);
    // conky's own words when /sys/devices/system/cpu/present did not give the script's count.
    if (log.find("more CPUs than you have") != std::string::npos)
        throw std::runtime_error("conky counted fewer processors than the script has; it said:\n" + log);
    // Its words when the dials' script could not be loaded or failed in a drawing (a missing
    // cairo binding among them): conky goes on running and drawing nothing.
    if (log.find("llua_") != std::string::npos) throw std::runtime_error("conky's Lua script failed; it said:\n" + log);
}

double PeakRssMbOf(pid_t pid)
{
    std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line)) {
        // The kernel gives this peak in kB: "VmHWM: 51200 kB" becomes 50. atof skips the blanks
        // after the 6 characters of the label.
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

// Goes by the running executable's own link, so the current folder makes no difference.
std::string BesideThisProgram(const std::string& name)
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw std::runtime_error("cannot find this program's folder: " + error.message());
    return (self.parent_path() / name).string();
}

}  // namespace

std::string PeerResult::Line() const
{
    std::ostringstream out;
    // An X server that could not be read shows up as xcpu=-1.
    out << "seconds=" << Seconds << " cpu=" << CpuPercent << " xcpu=" << XServerPercent << " rss=" << PeakRssMb
        << " reads_per_s=" << ReadsPerSecond;
    return out.str();
}

PeerResult RunConkyPeer(int cores, int updatesPerSecond, double warmupSeconds, double measuredSeconds, ConkyLook look)
{
    if (cores < 1 || cores > 256) throw std::invalid_argument("cores must be 1 to 256");
    if (updatesPerSecond < 1 || updatesPerSecond > 100)
        throw std::invalid_argument("updates a second must be 1 to 100");
    // Written as negations so that a NaN is turned away too.
    if (!(warmupSeconds >= 0) || !(measuredSeconds > 0)) throw std::invalid_argument("bad warm-up or measured time");
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) throw std::runtime_error("no X display (DISPLAY is not set)");
    if (geteuid() != 0)
        throw std::runtime_error("conky reads the script through a private mount namespace, which needs root");
    const std::string conky = FindOnPath("conky");
    if (conky.empty())
        throw std::runtime_error("conky is not installed (Debian package conky-all; bench/run.sh installs it)");
    const std::string writer = BesideThisProgram("scripted_proc_stat");
    if (access(writer.c_str(), X_OK) != 0) throw std::runtime_error(writer + " is missing: build it beside peer_bench");

    // Locals go in reverse order: conky stops first, then the counter and the writer, then the
    // folder is removed, and the old signal handlers return last. Moving a declaration changes
    // that order.
    StopSignals stopSignals;
    TempFolder folder;
    const std::string stat = folder.File("stat"), processors = folder.File("processors");
    const std::string config = folder.File("conky.conf"), conkyLog = folder.File("conky.log");
    const std::string writerLog = folder.File("scripted_proc_stat.log");
    // The kernel's list form: "0" for one processor, "0-3" for four.
    WriteFile(processors, cores == 1 ? "0\n" : "0-" + std::to_string(cores - 1) + "\n");
    if (look == ConkyLook::CairoDials) {
        const std::string script = folder.File("dials.lua");
        WriteFile(script, ConkyDialsScript(cores));
        WriteFile(config, ConkyDialsConfig(cores, updatesPerSecond, script));
    } else {
        WriteFile(config, ConkyConfig(cores, updatesPerSecond));
    }

    ChildProcess scripter(Spawn({writer, "--cores", std::to_string(cores), "--file", stat}, writerLog, {}));
    WaitForContent(stat, scripter, writerLog);
    // Made after the file exists and before conky starts, so that conky's first open is counted.
    OpenCounter reads(stat);
    // conky 1.18 counts processors from "present"; "online" is what the C library's count reads.
    ChildProcess peer(Spawn({conky, "-c", config}, conkyLog,
        {{stat, "/proc/stat"}, {processors, "/sys/devices/system/cpu/present"},
            {processors, "/sys/devices/system/cpu/online"}}));

    Pause(warmupSeconds);
    ExpectRunning(peer, conkyLog);
    // Empties the queue, so that the next Take covers the measured time alone.
    const long warmupReads = reads.Take();
    const pid_t xserver = FindXServer(display);
    const long long conky0 = ProcessCpuNs(peer.Pid());
    const long long x0 = ProcessCpuNs(xserver);
    // Both ends read the CPU times first and the clock after them, so the two spans are shifted
    // alike.
    const auto start = std::chrono::steady_clock::now();
    Pause(measuredSeconds);
    const long long conky1 = ProcessCpuNs(peer.Pid());
    const long long x1 = ProcessCpuNs(xserver);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long measuredReads = reads.Take();
    ExpectRunning(peer, conkyLog);
    // Without a single open, conky did not read the script and its figures would describe some
    // other load.
    if (warmupReads + measuredReads == 0) throw std::runtime_error("conky never opened the scripted /proc/stat");
    if (conky0 < 0 || conky1 < 0) throw std::runtime_error("conky's CPU time could not be read");

    PeerResult result;
    result.Seconds = seconds;
    // Nanoseconds of CPU time over wall seconds: 0.5e9 ns in 10 s is 5 %. Several busy threads can
    // pass 100 %.
    result.CpuPercent = static_cast<double>(conky1 - conky0) / 1e9 / seconds * 100.0;
    // Otherwise the field keeps its -1.
    if (x0 >= 0 && x1 >= 0) result.XServerPercent = static_cast<double>(x1 - x0) / 1e9 / seconds * 100.0;
    // Has to come before conky is stopped, since its /proc entry goes with it.
    result.PeakRssMb = PeakRssMbOf(peer.Pid());
    result.ReadsPerSecond = static_cast<double>(measuredReads) / seconds;
    return result;
}
