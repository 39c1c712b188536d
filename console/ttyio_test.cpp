// The terminal's file descriptors at the lowest level, on pipes: writes into a slow,
// non-blocking reader that takes a few bytes at a time while signals break the calls off,
// writes to a reader that has gone, and the wait for input on descriptors that hang up or are
// not open at all.
#include "ttyio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <pthread.h>
#include <string>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<int> alarms{0};

void
onalarm(int)
{
    alarms++;
}

// SIGALRM every `us` microseconds, installed without SA_RESTART, so that blocking calls and
// waits of the code under test are broken off with EINTR; off again at the end of the scope.
class signalstorm {
  public:
    explicit signalstorm(long us)
    {
        struct sigaction sa = {};
        sa.sa_handler = onalarm;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGALRM, &sa, &old);
        struct itimerval it = {{0, us}, {0, us}};
        setitimer(ITIMER_REAL, &it, nullptr);
    }
    ~signalstorm()
    {
        struct itimerval off = {};
        setitimer(ITIMER_REAL, &off, nullptr);
        sigaction(SIGALRM, &old, nullptr);
    }
    signalstorm(const signalstorm &) = delete;
    signalstorm &operator=(const signalstorm &) = delete;

  private:
    struct sigaction old;
};

std::string
pattern(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; i++)
        s[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return s;
}

TEST(Ttyio, WriteallDeliversEveryByteToASlowNonBlockingReader)
{
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    fcntl(p[1], F_SETPIPE_SZ, 4096); // as small as a pipe gets: most writes are partial
    fcntl(p[1], F_SETFL, O_NONBLOCK);
    const std::string sent = pattern(300000);
    std::string got;
    std::thread reader([&] {
        // The alarms are meant for the writer: a read they broke off would end this loop and
        // leave the writer waiting for room for ever.
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
        char buf[7]; // a few bytes at a time, with pauses: the writer finds the pipe full
        for (ssize_t n; (n = read(p[0], buf, sizeof buf)) != 0;) {
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            got.append(buf, static_cast<size_t>(n));
            if (got.size() % 4096 < 7)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    bool ok;
    {
        signalstorm storm(200);
        ok = writeall(p[1], sent.data(), sent.size());
    }
    close(p[1]);
    reader.join();
    close(p[0]);
    EXPECT_TRUE(ok);
    EXPECT_GT(alarms.load(), 0);
    ASSERT_EQ(got.size(), sent.size());
    EXPECT_TRUE(got == sent) << "the bytes arrived changed or out of order";
}

TEST(Ttyio, WriteallSaysWhenTheReaderHasGone)
{
    std::signal(SIGPIPE, SIG_IGN);
    for (bool nonblocking : {false, true}) {
        int p[2];
        ASSERT_EQ(pipe(p), 0);
        if (nonblocking)
            fcntl(p[1], F_SETFL, O_NONBLOCK);
        close(p[0]);
        const std::string s = pattern(100);
        EXPECT_FALSE(writeall(p[1], s.data(), s.size())) << nonblocking;
        close(p[1]);
    }
    // Gone while the writer waits for room.
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    fcntl(p[1], F_SETFL, O_NONBLOCK);
    std::thread closer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        close(p[0]);
    });
    const std::string big = pattern(1 << 20);
    EXPECT_FALSE(writeall(p[1], big.data(), big.size()));
    closer.join();
    close(p[1]);
    std::signal(SIGPIPE, SIG_DFL);
}

// What the ending signal handlers write: as much as fits at once, then they go on, and the
// file's flags are as they were.
TEST(Ttyio, WritenowNeverWaitsAndKeepsTheFlags)
{
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    fcntl(p[1], F_SETPIPE_SZ, 4096);
    const std::string s = pattern(20000);
    auto written = std::async(std::launch::async, [&] { writenow(p[1], s.data(), s.size()); });
    bool returned = written.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    char buf[8192];
    ssize_t n = read(p[0], buf, sizeof buf);
    if (!returned) { // the reader makes room, so that a waiting writer ends and the test with it
        while (written.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            if (read(p[0], buf, sizeof buf) < 0)
                break;
    }
    EXPECT_TRUE(returned) << "writenow waited for room in the pipe";
    EXPECT_EQ(fcntl(p[1], F_GETFL) & O_NONBLOCK, 0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), s.substr(0, static_cast<size_t>(n)));
    close(p[0]);
    close(p[1]);
}

TEST(Ttyio, WaitinputTellsInputWakeHangupAndBadDescriptors)
{
    int in[2], wake[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(wake), 0);
    EXPECT_EQ(waitinput(in[0], wake[0], 0), ready::timeout);
    ASSERT_EQ(write(wake[1], "s", 1), 1);
    EXPECT_EQ(waitinput(in[0], wake[0], -1), ready::wake);
    ASSERT_EQ(write(in[1], "x", 1), 1);
    EXPECT_EQ(waitinput(in[0], wake[0], -1), ready::both);
    char c;
    ASSERT_EQ(read(wake[0], &c, 1), 1);
    EXPECT_EQ(waitinput(in[0], wake[0], -1), ready::input);
    ASSERT_EQ(read(in[0], &c, 1), 1);
    close(in[1]); // a hangup is input: the read then finds the end
    EXPECT_EQ(waitinput(in[0], wake[0], -1), ready::input);
    // A descriptor that is not open (the terminal's taken away from under us): the caller
    // must end, not wait or spin.
    int closed = dup(in[0]);
    close(closed);
    EXPECT_EQ(waitinput(closed, wake[0], 1000), ready::gone);
    EXPECT_EQ(waitinput(in[0], closed, 1000), ready::gone);
    close(in[0]);
    close(wake[0]);
    close(wake[1]);
}

} // namespace
