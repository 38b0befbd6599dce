#ifndef MORVANE_BACKEND_LOGSTREAMBUFFER_H
#define MORVANE_BACKEND_LOGSTREAMBUFFER_H

#include <streambuf>
#include <string>

namespace mv {

// A stream's text written to the log a line at a time, each line after a prefix naming where it
// came from. SFML writes its warnings ("Setting vertical sync not supported", on a server
// without the extension) to a stream of its own, by default the player's terminal; given one of
// these, they are kept with the engine's own lines instead.
class LogStreamBuffer : public std::streambuf {
public:
    explicit LogStreamBuffer(std::string prefix);

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    void put(char character);
    void flushLine();

    std::string m_prefix;
    std::string m_line;
};

// The buffer for SFML's messages (sf::err()), lines logged after "SFML: ". Whatever is about to
// use SFML gives it to sf::err(). Made on the first call and kept to the process's end, since
// SFML may write while other objects are destroyed at exit.
LogStreamBuffer* sfmlMessages();

} // namespace mv

#endif
