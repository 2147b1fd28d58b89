#include <rcsc/common/debug_client.h>

#include <rcsc/game/game_time.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/geom/rect_2d.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <iostream>

namespace rcsc {

namespace {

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
    close();
    fp_ = std::fopen(path.c_str(), "w");
    if (!fp_) {
        std::cerr << "debug client record " << path << ": cannot open (" << std::strerror(errno) << ")" << std::endl;
        return false;
    }
    return true;
}

void DebugClient::close()
{
    if (fp_) {
        std::fclose(fp_);
        fp_ = nullptr;
    }
    clear();
}

void DebugClient::addMessage(const char* fmt, ...)
{
    if (!fp_ || !fmt) {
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
    if (fp_) {
        has_target_ = true;
        target_ = point;
    }
}

void DebugClient::addLine(const Vector2D& p1, const Vector2D& p2)
{
    if (fp_) {
        shapes_.push_back(format_shape("(l %.2f %.2f %.2f %.2f)", p1.x, p1.y, p2.x, p2.y));
    }
}

void DebugClient::addCircle(const Vector2D& center, double r)
{
    if (fp_) {
        shapes_.push_back(format_shape("(c %.2f %.2f %.2f)", center.x, center.y, r));
    }
}

void DebugClient::addCircle(const Circle2D& circle)
{
    addCircle(circle.center(), circle.radius());
}

void DebugClient::addRectangle(const Rect2D& rect)
{
    if (fp_) {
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
    if (!fp_) {
        return;
    }
    std::fprintf(fp_, "(dbg %ld,%ld", cycle, stopped);
    if (has_target_) {
        std::fprintf(fp_, " (t %.2f %.2f)", target_.x, target_.y);
    }
    for (const std::string& m : messages_) {
        std::fprintf(fp_, " (m \"%s\")", m.c_str());
    }
    for (const std::string& s : shapes_) {
        std::fprintf(fp_, " %s", s.c_str());
    }
    std::fputs(")\n", fp_);
    std::fflush(fp_);
    clear();
}

void DebugClient::flush(const GameTime& time)
{
    flush(time.cycle(), time.stopped());
}

}  // namespace rcsc
