// The levelled per-player debug log (rcsc::dlog).
#ifndef RCSC_COMMON_LOGGER_H
#define RCSC_COMMON_LOGGER_H

#include <rcsc/geom/vector_2d.h>

#include <cstdint>
#include <string>

namespace rcsc {

class Circle2D;
class GameTime;
class Rect2D;
class Sector2D;

/// Path of a per-player debug file: "<dir>/<team>-<unum><ext>" (no doubled '/').
std::string debug_file_path(const std::string& dir, const std::string& team, int unum, const std::string& ext);

/// A debug log of records filtered by a level mask. Records of one cycle are buffered and
/// written together by flush(), each as one line
/// "<cycle>,<stopped> <level hex> <kind> <payload>" where kind is M (text), p (point),
/// l (line), c/C (circle, C filled), r/R (rectangle), s/S (sector), m (text at a point).
/// While the log is closed, or a record's level is off, nothing is formatted or written.
/// The constructor is constexpr so that the global `dlog` is ready before any other global
/// object is built; the buffer and file are allocated by open().
class Logger {
public:
    static constexpr std::int32_t SYSTEM = 0x0001;         ///< client loop, connection
    static constexpr std::int32_t SENSOR = 0x0002;         ///< received messages
    static constexpr std::int32_t WORLD = 0x0004;          ///< world model updates
    static constexpr std::int32_t ACTION = 0x0008;         ///< basic actions
    static constexpr std::int32_t INTERCEPT = 0x0010;      ///< intercept table
    static constexpr std::int32_t KICK = 0x0020;           ///< kick planning
    static constexpr std::int32_t HOLD = 0x0040;           ///< ball holding
    static constexpr std::int32_t DRIBBLE = 0x0080;        ///< dribbles
    static constexpr std::int32_t PASS = 0x0100;           ///< passes
    static constexpr std::int32_t CROSS = 0x0200;          ///< crosses
    static constexpr std::int32_t SHOOT = 0x0400;          ///< shots
    static constexpr std::int32_t CLEAR = 0x0800;          ///< clearances
    static constexpr std::int32_t BLOCK = 0x1000;          ///< blocking
    static constexpr std::int32_t MARK = 0x2000;           ///< marking
    static constexpr std::int32_t POSITIONING = 0x4000;    ///< positioning
    static constexpr std::int32_t TEAM = 0x8000;           ///< team decisions (debug_team option)
    static constexpr std::int32_t COMMUNICATION = 0x10000; ///< say and hear
    static constexpr std::int32_t LEVEL_ALL = 0x7fffffff;  ///< every level

    /// A closed log with every level off; allocates nothing.
    constexpr Logger() noexcept {}
    /// Writes what is pending and closes the file.
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    /// Opens (truncates) `path`, closing a previous file first. False with one stderr line
    /// when the file cannot be created; the log then stays closed.
    bool open(const std::string& path);
    /// Writes what is pending and closes the file; the log is then off.
    void close();
    /// True while a file is open.
    bool isOpen() const { return impl_ != nullptr; }

    /// Replaces the level mask.
    void setLevel(std::int32_t mask) { level_ = mask; }
    /// Adds levels to the mask.
    void addLevel(std::int32_t mask) { level_ |= mask; }
    /// Removes levels from the mask.
    void removeLevel(std::int32_t mask) { level_ &= ~mask; }
    /// The level mask.
    std::int32_t level() const { return level_; }
    /// True when records of `level` are written: the file is open and the level is on.
    bool isEnabled(std::int32_t level) const { return impl_ != nullptr && (level_ & level) != 0; }

    /// Sets the game time stamped on records by flush().
    void setTime(long cycle, long stopped) { cycle_ = cycle; stopped_ = stopped; }
    /// Sets the game time stamped on records by flush().
    void setTime(const GameTime& time);

    /// Adds a printf-formatted text record; the arguments are not formatted when `level` is off.
    void addText(std::int32_t level, const char* fmt, ...)
#ifdef __GNUC__
        __attribute__((format(printf, 3, 4)))
#endif
        ;
    /// Adds a point.
    void addPoint(std::int32_t level, const Vector2D& p, const char* color = "");
    /// Adds a line segment from `p1` to `p2`.
    void addLine(std::int32_t level, const Vector2D& p1, const Vector2D& p2, const char* color = "");
    /// Adds a circle.
    void addCircle(std::int32_t level, const Vector2D& center, double r, const char* color = "", bool fill = false);
    /// Adds a circle.
    void addCircle(std::int32_t level, const Circle2D& circle, const char* color = "", bool fill = false);
    /// Adds an axis-aligned rectangle: smallest x and y, then its extent along x and y.
    void addRect(std::int32_t level, double left, double top, double length, double width, const char* color = "",
                 bool fill = false);
    /// Adds an axis-aligned rectangle.
    void addRect(std::int32_t level, const Rect2D& rect, const char* color = "", bool fill = false);
    /// Adds a ring sector from direction `start` over `span` degrees counter-clockwise.
    void addSector(std::int32_t level, const Vector2D& center, double min_r, double max_r, const AngleDeg& start,
                   double span, const char* color = "", bool fill = false);
    /// Adds a ring sector.
    void addSector(std::int32_t level, const Sector2D& sector, const char* color = "", bool fill = false);
    /// Adds a text drawn at a point.
    void addMessage(std::int32_t level, const Vector2D& pos, const char* msg, const char* color = "");

    /// Writes the buffered records stamped with the time given by setTime().
    void flush();
    /// Sets the time, then writes the buffered records stamped with it (end of a cycle).
    void flush(long cycle, long stopped);
    /// Sets the time, then writes the buffered records stamped with it (end of a cycle).
    void flush(const GameTime& time);
    /// Drops the buffered records.
    void clear();

private:
    struct Impl;
    void addRecord(std::int32_t level, char kind, const char* fmt, ...)
#ifdef __GNUC__
        __attribute__((format(printf, 4, 5)))
#endif
        ;

    Impl* impl_ = nullptr;
    std::int32_t level_ = 0;
    long cycle_ = 0;
    long stopped_ = 0;
};

/// The global debug log, opened by the player agent when the debug option is on.
extern Logger dlog;

}  // namespace rcsc

#endif
