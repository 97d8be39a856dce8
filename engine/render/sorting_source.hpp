#pragma once

namespace engine {

// Implemented by what draws an object (a sprite renderer), so that pointer picks and ray casts
// choose the collider drawn on top: a higher sorting layer draws over a lower one, and within a
// layer a larger sorting order draws later, over the others.
struct ISortingSource {
    virtual ~ISortingSource() = default;
    virtual int sortingLayer() const { return 0; }
    virtual int sortingOrder() const = 0;
};

}  // namespace engine
