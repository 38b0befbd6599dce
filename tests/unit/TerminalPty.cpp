/*
 * Gives tests a pseudo-terminal: the code under test uses the terminal end, and the test plays the
 * emulator at the other end by typing, reading output, resizing or hanging up. The object owns
 * both descriptors and marks a closed or unopened one with -1, so that it is not closed twice.
 */
#include "TerminalPty.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace terminaltest {

TerminalPty::TerminalPty(int columns, int rows) : m_emulator(-1), m_terminal(-1) {
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&m_emulator, &m_terminal, nullptr, nullptr, &size) != 0) {
        m_emulator = m_terminal = -1;
        return;
    }
    // Only the emulator's end is non-blocking, so a read with nothing waiting returns at once.
    fcntl(m_emulator, F_SETFL, fcntl(m_emulator, F_GETFL) | O_NONBLOCK);
}

// The terminal end stays open, so its user sees the line drop; the -1 keeps the destructor from
// closing the descriptor again.
void TerminalPty::hangUp() {
    if (m_emulator >= 0)
        close(m_emulator);
    m_emulator = -1;
}

TerminalPty::~TerminalPty() {
    if (m_terminal >= 0)
        close(m_terminal);
    if (m_emulator >= 0)
        close(m_emulator);
}

void TerminalPty::resize(int columns, int rows) {
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(m_emulator, TIOCSWINSZ, &size);
    // The pseudo-terminal is not this process's controlling terminal, so the kernel tells nobody.
    raise(SIGWINCH);
}

// A write may take only part of the bytes, so it goes on from where it stopped. A full buffer is
// tried again at once, which needs a reader at the terminal end to make progress.
void TerminalPty::type(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(m_emulator, bytes.data() + done, bytes.size() - done);
        if (written < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (written <= 0)
            return;
        done += static_cast<std::size_t>(written);
    }
}

std::string TerminalPty::output(int settleMilliseconds) {
    std::string text;
    char buffer[4096];
    struct pollfd waiting {m_emulator, POLLIN, 0};
    // The wait starts afresh after each chunk, so reading ends once nothing has come for
    // settleMilliseconds, not after that much time in total.
    while (poll(&waiting, 1, settleMilliseconds) > 0) {
        const ssize_t got = read(m_emulator, buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

struct termios TerminalPty::modes() const {
    struct termios modes {};
    tcgetattr(m_terminal, &modes);
    return modes;
}

// Compares field by field, because comparing whole structures would include padding bytes, which
// may differ between equal modes.
bool sameModes(const struct termios& a, const struct termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b);
}

} // namespace terminaltest
