// Plane geometry of outlines, shared by the physics (collider pieces) and the drawing
// (terrain meshes). Templates over any point type with float x and y, so each side keeps its
// own vector type and no conversion runs in a rebuild.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tira::geometry {

// Twice the signed area of the triangle o, a, b: positive when a to b turns left around o.
template <class P>
float Cross(P o, P a, P b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Positive for a counter-clockwise outline.
template <class P>
float SignedArea(const P* v, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) {
        const P& p = v[i];
        const P& q = v[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return 0.5f * a;
}

// On the edges counts as inside; a, b, c counter-clockwise.
template <class P>
bool InTriangle(P p, P a, P b, P c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

template <class P>
bool Convex(const P* v, int n) {
    float sign = SignedArea(v, n) > 0 ? 1.0f : -1.0f;
    for (int i = 0; i < n; ++i)
        if (Cross(v[i], v[(i + 1) % n], v[(i + 2) % n]) * sign < 0) return false;
    return true;
}

// Proper crossings only: touching ends do not count.
template <class P>
bool SegmentsCross(P a, P b, P c, P d) {
    float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

template <class P>
bool CrossesItself(const std::vector<P>& v) {
    std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(v[i], v[(i + 1) % n], v[j], v[(j + 1) % n])) return true;
        }
    return false;
}

// How an ear clipping treats the outlines that are not plainly simple.
struct EarClipRules {
    // A corner whose |Cross| is at most this is dropped as a point on a straight stretch;
    // below zero, flat corners are only never clipped.
    float flat = -1;
    // At most passesPerSquare * n * n + extraPasses corners clipped or dropped.
    int passesPerSquare = 1;
    int extraPasses = 0;
    // When no corner is an ear: true gives up (false is returned), false drops the first
    // corner left and goes on (a self-touching outline still gets a mesh).
    bool giveUpWhenStuck = true;
};

// Splits the outline v[0..n) into triangles by ear clipping, in either winding: appends
// three indices into v per triangle to `tris`, each counter-clockwise. `corners` is
// scratch. False only when it gave up; the triangles found until then stay in `tris`.
template <class P>
bool EarClip(const P* v, int n, const EarClipRules& rules, std::vector<int>& corners,
             std::vector<int>& tris) {
    corners.clear();
    if (n < 3) return true;
    for (int i = 0; i < n; ++i) corners.push_back(i);
    if (SignedArea(v, n) < 0) std::reverse(corners.begin(), corners.end());
    int guard = rules.passesPerSquare * n * n + rules.extraPasses;
    while (corners.size() > 3 && guard-- > 0) {
        const int m = int(corners.size());
        bool clipped = false;
        for (int i = 0; i < m && !clipped; ++i) {
            const int ia = corners[std::size_t((i + m - 1) % m)], ib = corners[std::size_t(i)],
                      ic = corners[std::size_t((i + 1) % m)];
            const P a = v[ia], b = v[ib], c = v[ic];
            const float turn = Cross(a, b, c);
            if (rules.flat >= 0 && std::fabs(turn) <= rules.flat) {
                corners.erase(corners.begin() + i);
                clipped = true;
                continue;
            }
            if (turn <= 0) continue;  // reflex (or flat)
            bool inside = false;
            for (int k = 0; k < m && !inside; ++k) {
                if (k == i || k == (i + m - 1) % m || k == (i + 1) % m) continue;
                inside = InTriangle(v[corners[std::size_t(k)]], a, b, c);
            }
            if (inside) continue;
            tris.insert(tris.end(), {ia, ib, ic});
            corners.erase(corners.begin() + i);
            clipped = true;
        }
        if (clipped) continue;
        if (rules.giveUpWhenStuck) return false;
        corners.erase(corners.begin());
    }
    if (corners.size() == 3) tris.insert(tris.end(), {corners[0], corners[1], corners[2]});
    return true;
}

}  // namespace tira::geometry
