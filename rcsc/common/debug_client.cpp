/*
 * Buffers one cycle's debug tags, shapes and an optional target point. flush() then joins them
 * into one S-expression line, which it writes to a record file and sends as a UDP datagram to a
 * monitor port on loopback, depending on which outputs are open. Every add call checks isOn()
 * first, so nothing builds up while no output is open. Both flush() and close() empty the buffers.
 */
#include <rcsc/common/debug_client.h>

#include <rcsc/game/game_time.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/geom/rect_2d.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <iostream>

namespace rcsc {

namespace {

// Formats up to four doubles into a 128-byte buffer; the circle format uses only three, and the
// extra argument is ignored by snprintf.
std::string format_shape(const char* fmt, double a, double b, double c, double d = 0.0)
{
    char buf[128];
    std::snprintf(buf, sizeof(buf), fmt, a, b, c, d);
    return buf;
}

}  // namespace

DebugClient::~DebugClient()
{
    close();
}

bool DebugClient::open(const std::string& path)
{
    // Reopening closes the previous file first; the socket is left as it is.
    if (fp_) {
        std::fclose(fp_);
    }
    fp_ = std::fopen(path.c_str(), "w");
    if (!fp_) {
        std::cerr << "debug client record " << path << ": cannot open (" << std::strerror(errno) << ")" << std::endl;
        return false;
    }
    return true;
}

bool DebugClient::connectMonitor(int port)
{
    // Port 0 and values above 65535 are rejected before the cast to 16 bits.
    if (port <= 0 || port > 65535) {
        std::cerr << "debug client: no monitor port " << port << std::endl;
        return false;
    }
    if (sock_ >= 0) {
        ::close(sock_);
    }
    sock_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (sock_ < 0) {
        std::cerr << "debug client: cannot open a UDP socket (" << std::strerror(errno) << ")" << std::endl;
        return false;
    }
    std::memset(&monitor_, 0, sizeof(monitor_));
    monitor_.sin_family = AF_INET;
    // Port and loopback address are converted to network byte order; no connect() is made, and
    // each flush() addresses its datagram with sendto().
    monitor_.sin_port = htons(static_cast<uint16_t>(port));
    monitor_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return true;
}

void DebugClient::close()
{
    if (sock_ >= 0) {
        ::close(sock_);
        sock_ = -1;
    }
    if (fp_) {
        std::fclose(fp_);
        fp_ = nullptr;
    }
    clear();
}

void DebugClient::addMessage(const char* fmt, ...)
{
    if (!isOn() || !fmt) {
        return;
    }
    char buf[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof(buf), fmt, args);  // tags are short: longer ones are cut
    va_end(args);
    std::string text(buf);
    // The record is an S-expression with quoted strings: keep them well-formed.
    for (char& c : text) {
        if (c == '"') {
            c = '\'';
        } else if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    messages_.push_back(text);
}

void DebugClient::setTarget(const Vector2D& point)
{
    if (isOn()) {
        has_target_ = true;
        target_ = point;
    }
}

void DebugClient::addLine(const Vector2D& p1, const Vector2D& p2)
{
    if (isOn()) {
        shapes_.push_back(format_shape("(l %.2f %.2f %.2f %.2f)", p1.x, p1.y, p2.x, p2.y));
    }
}

void DebugClient::addCircle(const Vector2D& center, double r)
{
    if (isOn()) {
        shapes_.push_back(format_shape("(c %.2f %.2f %.2f)", center.x, center.y, r));
    }
}

void DebugClient::addCircle(const Circle2D& circle)
{
    addCircle(circle.center(), circle.radius());
}

void DebugClient::addRectangle(const Rect2D& rect)
{
    if (isOn()) {
        shapes_.push_back(format_shape("(r %.2f %.2f %.2f %.2f)", rect.left(), rect.top(), rect.size().length(),
                                       rect.size().width()));
    }
}

void DebugClient::clear()
{
    has_target_ = false;
    messages_.clear();
    shapes_.clear();
}

void DebugClient::flush(long cycle, long stopped)
{
    if (!isOn()) {
        return;
    }
    char buf[64];
    // E.g. cycle 120, stopped 0 starts the line "(dbg 120,0"; two longs fit well within 64 bytes.
    std::snprintf(buf, sizeof(buf), "(dbg %ld,%ld", cycle, stopped);
    std::string line = buf;
    // The order in the line is fixed: target, then tags, then shapes, then the closing
    // parenthesis.
    if (has_target_) {
        std::snprintf(buf, sizeof(buf), " (t %.2f %.2f)", target_.x, target_.y);
        line += buf;
    }
    for (const std::string& m : messages_) {
        line += " (m \"";
        line += m;
        line += "\")";
    }
    for (const std::string& shape : shapes_) {
        line += ' ';
        line += shape;
    }
    line += ')';
    // fflush after each line keeps the record complete up to the last flushed cycle.
    if (fp_) {
        std::fputs(line.c_str(), fp_);
        std::fputc('\n', fp_);
        std::fflush(fp_);
    }
    // The datagram length includes the string's terminating NUL byte.
    if (sock_ >= 0) {
        // One datagram per cycle; a monitor that is not listening just misses it.
        ::sendto(sock_, line.c_str(), line.size() + 1, 0, reinterpret_cast<const sockaddr*>(&monitor_),
                 sizeof(monitor_));
    }
    // Clearing here starts the next cycle empty, whichever outputs were written.
    clear();
}

void DebugClient::flush(const GameTime& time)
{
    flush(time.cycle(), time.stopped());
}

}  // namespace rcsc
