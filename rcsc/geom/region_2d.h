// Common interface of the closed areas on the field.
#ifndef RCSC_GEOM_REGION_2D_H
#define RCSC_GEOM_REGION_2D_H

#include <rcsc/geom/vector_2d.h>

namespace rcsc {

/// An area of the plane that can say whether a point lies in it. Each region documents
/// whether its border belongs to it.
class Region2D {
public:
    /// Regions are used through base references and pointers, so the destructor is virtual.
    virtual ~Region2D() = default;

    /// True when p lies in the region (border rule given by each region).
    virtual bool contains(const Vector2D& p) const = 0;
    /// Area in square metres.
    virtual double area() const = 0;

protected:
    Region2D() = default;
    Region2D(const Region2D&) = default;
    Region2D& operator=(const Region2D&) = default;
};

}  // namespace rcsc

#endif
