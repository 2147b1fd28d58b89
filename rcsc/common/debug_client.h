// Per-cycle debug drawings of one player, recorded to a file.
#ifndef RCSC_COMMON_DEBUG_CLIENT_H
#define RCSC_COMMON_DEBUG_CLIENT_H

#include <rcsc/geom/vector_2d.h>

#include <cstdio>
#include <netinet/in.h>

#include <string>
#include <vector>

namespace rcsc {

class Circle2D;
class GameTime;
class Rect2D;

/// Collects short tags and shapes during a cycle; flush() appends them as one line
/// `(dbg CYCLE,STOPPED (t x y) (m "text") (l x1 y1 x2 y2) (c x y r) (r left top length width))`
/// to the record file and, when connected, to a monitor over UDP on loopback. Every member
/// is a no-op while neither is open.
class DebugClient {
public:
    /// A closed client: everything is ignored until open().
    DebugClient() = default;
    /// Closes the file (what is pending is dropped: it belongs to an unfinished cycle).
    ~DebugClient();
    DebugClient(const DebugClient&) = delete;
    DebugClient& operator=(const DebugClient&) = delete;

    /// Opens (truncates) the record file, usually debug_file_path(log_dir, team, unum, ".dcl").
    /// False with one stderr line when it cannot be created; the client then stays off.
    bool open(const std::string& path);
    /// Closes the file; the client is off afterwards.
    void close();
    /// Also sends each cycle's line as one UDP datagram to a monitor on this machine
    /// (127.0.0.1:port); false, with one stderr line, when the port is out of range or no
    /// socket can be opened.
    bool connectMonitor(int port);
    /// True while a record file is open or a monitor is connected.
    bool isOn() const { return fp_ != nullptr || sock_ >= 0; }

    /// Adds a printf-formatted tag (double quotes become single quotes, newlines blanks).
    void addMessage(const char* fmt, ...)
#ifdef __GNUC__
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    /// Marks the point the player is heading for (one per cycle; the last call wins).
    void setTarget(const Vector2D& point);
    /// Adds a line segment.
    void addLine(const Vector2D& p1, const Vector2D& p2);
    /// Adds a circle.
    void addCircle(const Vector2D& center, double r);
    /// Adds a circle.
    void addCircle(const Circle2D& circle);
    /// Adds an axis-aligned rectangle.
    void addRectangle(const Rect2D& rect);
    /// Drops what was collected in this cycle.
    void clear();

    /// Writes this cycle's line stamped with the given time, then clears.
    void flush(long cycle, long stopped);
    /// Writes this cycle's line stamped with the given time, then clears.
    void flush(const GameTime& time);

private:
    std::FILE* fp_ = nullptr;
    int sock_ = -1;
    sockaddr_in monitor_{};
    bool has_target_ = false;
    Vector2D target_;
    std::vector<std::string> messages_;
    std::vector<std::string> shapes_;
};

}  // namespace rcsc

#endif
