/*
 * Implements the global dlog debug logger. Records that pass isEnabled() are formatted into a
 * reusable buffer of level, kind and payload entries, held by a heap Impl that open() creates.
 * flush() writes them one per line, stamped with the current cycle and stopped time, and then
 * marks the buffer empty. The shape helpers encode points, lines, circles, rectangles, sectors and
 * positioned messages as single-letter kinds with numeric payloads, and addText() stores plain
 * text as kind 'M'. close() flushes before freeing Impl, so pending records are written rather
 * than lost.
 */
#include <rcsc/common/logger.h>

#include <rcsc/game/game_time.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/geom/rect_2d.h>
#include <rcsc/geom/sector_2d.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

namespace rcsc {

Logger dlog;

namespace {

// Formats into `out` (replacing its content); newlines become blanks so that every record
// stays on one line of the file.
void vformat_line(std::string& out, const char* fmt, va_list args)
{
    // Most records fit in 256 bytes; vsnprintf returns the full length needed, so a longer record
    // is formatted again into a string of n+1 bytes and then shrunk to n.
    char small[256];
    va_list copy;
    // A va_list can be read only once, so the first attempt reads a copy and the original stays
    // usable for the second pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof(small), fmt, copy);
    va_end(copy);
    if (n < 0) {
        out.assign("(format error)");
        return;
    }
    if (static_cast<std::size_t>(n) < sizeof(small)) {
        out.assign(small, static_cast<std::size_t>(n));
    } else {
        out.assign(static_cast<std::size_t>(n) + 1, '\0');
        std::vsnprintf(&out[0], out.size(), fmt, args);
        out.resize(static_cast<std::size_t>(n));
    }
    for (char& c : out) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
}

// A null or empty colour prints as "-", so every record keeps the same number of blank-separated
// fields.
const char* color_or_dash(const char* color) { return (color && *color) ? color : "-"; }

}  // namespace

std::string debug_file_path(const std::string& dir, const std::string& team, int unum, const std::string& ext)
{
    std::string path = dir;
    // E.g. dir "logs", team "A", unum 7, ext ".dcl" gives "logs/A-7.dcl"; an empty dir gives
    // "A-7.dcl".
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path + team + "-" + std::to_string(unum) + ext;
}

struct Logger::Impl {
    struct Record {
        std::int32_t level;
        char kind;
        std::string payload;
    };
    std::FILE* fp = nullptr;
    std::vector<Record> records;
    std::size_t used = 0;  // records in use; the rest keep their string capacity for reuse
};

Logger::~Logger()
{
    close();
}

bool Logger::open(const std::string& path)
{
    // Opening again first flushes and closes any previous file.
    close();
    std::FILE* fp = std::fopen(path.c_str(), "w");
    if (!fp) {
        std::cerr << "debug log " << path << ": cannot open (" << std::strerror(errno) << ")" << std::endl;
        return false;
    }
    // Impl exists only while a file is open; close() deletes it and sets impl_ back to null.
    impl_ = new Impl;
    impl_->fp = fp;
    return true;
}

void Logger::close()
{
    if (!impl_) {
        return;
    }
    // Pending records are written, stamped with the last time set, before the file is closed.
    flush();
    std::fclose(impl_->fp);
    delete impl_;
    impl_ = nullptr;
}

void Logger::setTime(const GameTime& time)
{
    setTime(time.cycle(), time.stopped());
}

void Logger::addText(std::int32_t level, const char* fmt, ...)
{
    if (!isEnabled(level) || !fmt) {
        return;
    }
    // Slots past used keep their payload capacity, so a slot is appended only when all are in use,
    // and later cycles reuse the strings without reallocating.
    if (impl_->used == impl_->records.size()) {
        impl_->records.emplace_back();
    }
    Impl::Record& r = impl_->records[impl_->used++];
    r.level = level;
    r.kind = 'M';
    va_list args;
    va_start(args, fmt);
    vformat_line(r.payload, fmt, args);
    va_end(args);
}

void Logger::addRecord(std::int32_t level, char kind, const char* fmt, ...)
{
    // Callers have checked isEnabled().
    if (impl_->used == impl_->records.size()) {
        impl_->records.emplace_back();
    }
    Impl::Record& r = impl_->records[impl_->used++];
    r.level = level;
    r.kind = kind;
    va_list args;
    va_start(args, fmt);
    vformat_line(r.payload, fmt, args);
    va_end(args);
}

void Logger::addPoint(std::int32_t level, const Vector2D& p, const char* color)
{
    if (isEnabled(level)) {
        addRecord(level, 'p', "%.2f %.2f %s", p.x, p.y, color_or_dash(color));
    }
}

void Logger::addLine(std::int32_t level, const Vector2D& p1, const Vector2D& p2, const char* color)
{
    if (isEnabled(level)) {
        addRecord(level, 'l', "%.2f %.2f %.2f %.2f %s", p1.x, p1.y, p2.x, p2.y, color_or_dash(color));
    }
}

void Logger::addCircle(std::int32_t level, const Vector2D& center, double r, const char* color, bool fill)
{
    if (isEnabled(level)) {
        // Filled shapes use the upper-case kind; e.g. a filled red circle at (1,2) with radius 3
        // gives kind 'C' and payload "1.00 2.00 3.00 red".
        addRecord(level, fill ? 'C' : 'c', "%.2f %.2f %.2f %s", center.x, center.y, r, color_or_dash(color));
    }
}

void Logger::addCircle(std::int32_t level, const Circle2D& circle, const char* color, bool fill)
{
    addCircle(level, circle.center(), circle.radius(), color, fill);
}

void Logger::addRect(std::int32_t level, double left, double top, double length, double width, const char* color,
                     bool fill)
{
    if (isEnabled(level)) {
        addRecord(level, fill ? 'R' : 'r', "%.2f %.2f %.2f %.2f %s", left, top, length, width, color_or_dash(color));
    }
}

void Logger::addRect(std::int32_t level, const Rect2D& rect, const char* color, bool fill)
{
    addRect(level, rect.left(), rect.top(), rect.size().length(), rect.size().width(), color, fill);
}

void Logger::addSector(std::int32_t level, const Vector2D& center, double min_r, double max_r, const AngleDeg& start,
                       double span, const char* color, bool fill)
{
    if (isEnabled(level)) {
        // The start angle and span are printed in degrees with one decimal.
        addRecord(level, fill ? 'S' : 's', "%.2f %.2f %.2f %.2f %.1f %.1f %s", center.x, center.y, min_r, max_r,
                  start.degree(), span, color_or_dash(color));
    }
}

void Logger::addSector(std::int32_t level, const Sector2D& sector, const char* color, bool fill)
{
    addSector(level, sector.center(), sector.radiusMin(), sector.radiusMax(), sector.angleStart(),
              sector.spanDegree(), color, fill);
}

void Logger::addMessage(std::int32_t level, const Vector2D& pos, const char* msg, const char* color)
{
    if (isEnabled(level)) {
        // The text is the last field, after the colour, so blanks inside it do not shift the
        // earlier fields.
        addRecord(level, 'm', "%.2f %.2f %s %s", pos.x, pos.y, color_or_dash(color), msg ? msg : "");
    }
}

void Logger::flush()
{
    if (!impl_) {
        return;
    }
    for (std::size_t i = 0; i < impl_->used; ++i) {
        const Impl::Record& r = impl_->records[i];
        // Each line reads "CYCLE,STOPPED LEVEL KIND PAYLOAD" with the level in hex; every record
        // of the batch gets the time current at flush, not the time at which it was added.
        std::fprintf(impl_->fp, "%ld,%ld %x %c %s\n", cycle_, stopped_, static_cast<unsigned>(r.level), r.kind,
                     r.payload.c_str());
    }
    // Only the count is reset; the strings stay allocated for reuse.
    impl_->used = 0;
    std::fflush(impl_->fp);
}

void Logger::flush(long cycle, long stopped)
{
    // Setting the time first stamps the pending records with this cycle.
    setTime(cycle, stopped);
    flush();
}

void Logger::flush(const GameTime& time)
{
    setTime(time);
    flush();
}

void Logger::clear()
{
    if (impl_) {
        // Drops the pending records without writing them; a closed logger has nothing to clear.
        impl_->used = 0;
    }
}

}  // namespace rcsc
