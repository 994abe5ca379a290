#pragma once
// Shapes that renderers draw and cache: a polyline (points and a line width) and a
// list of coloured rectangles. Each object has a handle, a serial number that keys
// the renderers' caches (never derived from its address, so a new object at a
// freed address is never taken for the old one), and a modified flag that the
// shape's changes set and the renderer reads and clears when it rebuilds its cache.
// Values owned by their holder; no lock: used on the drawing thread.

#include "ZVFramework/Utilities/Graphics/Geometry.h"

#include <cstdint>
#include <vector>

namespace ZV
{

// A new handle for every shape made, unique across the process.
std::int32_t NextShapeHandle();

template <class T>
class PolylineT
{
public:
    PolylineT() = default;
    // A copy is a different shape: it gets its own handle.
    PolylineT(const PolylineT& other) : mPoints(other.mPoints), mLineWidth(other.mLineWidth) {}
    PolylineT& operator=(const PolylineT& other)
    {
        mPoints = other.mPoints;
        mLineWidth = other.mLineWidth;
        mModified = true;
        return *this;
    }

    static std::int32_t GetHandle(const PolylineT& polyline) { return polyline.mHandle; }

    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(mPoints.size()); }
    const PointT<T>& GetAt(std::uint32_t index) const { return mPoints[index]; }
    // The points are contiguous; null when there are none.
    const PointT<T>* GetData() const { return mPoints.empty() ? nullptr : mPoints.data(); }

    void Add(const PointT<T>& point)
    {
        mPoints.push_back(point);
        mModified = true;
    }
    void SetAt(std::uint32_t index, const PointT<T>& point)
    {
        mPoints[index] = point;
        mModified = true;
    }
    void SetCount(std::uint32_t count)
    {
        mPoints.resize(count);
        mModified = true;
    }
    void Clear() { SetCount(0); }

    T GetLineWidth() const { return mLineWidth; }
    void SetLineWidth(T width) { mLineWidth = width; }

    bool IsModified() const { return mModified; }
    // The flag is the renderers' cache state, not part of the shape's value: a
    // renderer clears it on a shape it was handed as const.
    void SetModified(bool modified) const { mModified = modified; }

private:
    std::vector<PointT<T>> mPoints;
    T mLineWidth = 1;
    mutable bool mModified = true;
    std::int32_t mHandle = NextShapeHandle();
};

template <class T>
class ColorRectListT
{
public:
    ColorRectListT() = default;
    // A copy is a different shape: it gets its own handle.
    ColorRectListT(const ColorRectListT& other)
        : mRects(other.mRects), mColors(other.mColors), mScaleX(other.mScaleX), mScaleY(other.mScaleY)
    {
    }
    ColorRectListT& operator=(const ColorRectListT& other)
    {
        mRects = other.mRects;
        mColors = other.mColors;
        mScaleX = other.mScaleX;
        mScaleY = other.mScaleY;
        mModified = true;
        return *this;
    }

    static std::int32_t GetHandle(const ColorRectListT& list) { return list.mHandle; }

    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(mRects.size()); }
    const RectT<T>& GetRect(std::uint32_t index) const { return mRects[index]; }
    // The rectangles are contiguous; null when there are none.
    const RectT<T>* GetRects() const { return mRects.empty() ? nullptr : mRects.data(); }
    // The colour of rectangle `index`, 0xAARRGGBB.
    std::uint32_t GetColor(std::uint32_t index) const { return mColors[index]; }

    void Add(const RectT<T>& rect, std::uint32_t argb)
    {
        mRects.push_back(rect);
        mColors.push_back(argb);
        mModified = true;
    }
    void SetAt(std::uint32_t index, const RectT<T>& rect, std::uint32_t argb)
    {
        mRects[index] = rect;
        mColors[index] = argb;
        mModified = true;
    }
    void Clear()
    {
        mRects.clear();
        mColors.clear();
        mModified = true;
    }

    T GetScaleX() const { return mScaleX; }
    T GetScaleY() const { return mScaleY; }
    void SetScale(T x, T y)
    {
        mScaleX = x;
        mScaleY = y;
        mModified = true;
    }

    bool IsModified() const { return mModified; }
    // As for the polyline: renderers clear the flag on a list handed to them as const.
    void SetModified(bool modified) const { mModified = modified; }

private:
    std::vector<RectT<T>> mRects;
    std::vector<std::uint32_t> mColors;
    T mScaleX = 1;
    T mScaleY = 1;
    mutable bool mModified = true;
    std::int32_t mHandle = NextShapeHandle();
};

} // namespace ZV
