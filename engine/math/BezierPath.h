#pragma once
// A path of cubic Bézier segments, open or closed, measured by arc length: position and
// rotation at a distance along the path, and the point of the path closest to a given
// point with its distance along the path. Built once from its control points; every
// query is const and allocation-free.
//
// Control points are laid out anchor, handle, handle, anchor, ...: segment i runs from
// anchor points[3i] through the handles points[3i+1] and points[3i+2] to the anchor
// points[3i+3]. An open path of n segments has 3n + 1 points; a closed one has 3n, its
// last segment running from the last anchor back to points[0].
//
// Lengths come from a table of points sampled at most kSampleSpacing apart along each
// segment; a lookup interpolates the curve parameter between two samples and evaluates
// the curve there, so positions are exact to well under a millimetre on curves whose
// radius is a metre or more.
//
// Degenerate input gives plain answers, never NaN: an empty path answers the origin; a
// path of one point, or of coincident points (zero length), answers its first point;
// a direction that the curve does not define (coincident handles, zero length) comes
// from the nearest stretch that has one, or +Z.

#include <vector>

#include "engine/math/EndOfPathInstruction.h"
#include "engine/math/Types.h"

namespace engine {

class BezierPath {
public:
    static constexpr float kSampleSpacing = 0.2f;  // metres between two table samples, at most

    BezierPath() = default;
    // Throws std::invalid_argument for a point count that fits no path (see above) or a
    // point that is not finite. A single point makes an open path of no segments.
    BezierPath(std::vector<Vector3> controlPoints, bool closed);

    // A smooth path through the anchors, in order: each anchor's handles lie along the
    // line from its previous to its next anchor, a third of the way to each neighbour,
    // so the curve keeps close to the polygon even where anchors are unevenly spaced.
    static BezierPath ThroughPoints(const std::vector<Vector3>& anchors, bool closed);

    bool closed() const { return _closed; }
    bool empty() const { return _points.empty(); }
    int segmentCount() const { return _segmentCount; }
    const std::vector<Vector3>& controlPoints() const { return _points; }
    float length() const { return _length; }  // metres

    // The curve of one segment at parameter t in [0, 1] (clamped).
    Vector3 SegmentPoint(int segment, float t) const;

    // Distance (metres along the path) under the end rule, mapped into [0, length].
    // `backwards` (optional) says whether that distance is being run from the far end
    // towards the start (the return leg of Reverse). A distance that is not finite
    // counts as 0.
    float ResolveDistance(float distance, EndOfPathInstruction end, bool* backwards = nullptr) const;

    Vector3 PointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Unit direction of travel for a distance growing at that distance: the tangent,
    // turned round on the return leg of Reverse.
    Vector3 DirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Facing the direction of travel, with its up as close to world up as possible.
    Quaternion RotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    struct ClosestPointResult {
        Vector3 point{0.0f};    // on the path, world units
        float distance = 0.0f;  // along the path to that point, metres, in [0, length]
    };
    ClosestPointResult ClosestPoint(const Vector3& point) const;
    Vector3 ClosestPointOnPath(const Vector3& point) const { return ClosestPoint(point).point; }
    float ClosestDistanceAlongPath(const Vector3& point) const { return ClosestPoint(point).distance; }

private:
    struct Sample {
        Vector3 position{0.0f};
        float distance = 0.0f;  // metres from the start
        float u = 0.0f;         // segment index + parameter within it
    };
    struct Chunk {
        Vector3 min{0.0f}, max{0.0f};  // box around samples [first, first + kChunkSize]
        int first = 0;
    };
    struct Group {
        Vector3 min{0.0f}, max{0.0f};  // box around chunks [first, last)
        int first = 0, last = 0;
    };
    static constexpr int kChunkSize = 16;  // sample intervals per closest-point box
    static constexpr int kGroupSize = 16;  // chunks per box of boxes

    void BuildTable();
    // The table interval holding `distance` (already in [0, length]) and the curve
    // parameter there.
    int IntervalAt(float distance) const;
    float ParameterAt(float distance, int interval) const;
    Vector3 PointAtParameter(float u) const;
    Vector3 TangentAtParameter(float u) const;
    // A direction for interval i when the curve gives none there.
    Vector3 FallbackDirection(int interval) const;
    float ScanChunk(const Chunk& chunk, const Vector3& point, float bestSq, ClosestPointResult& best) const;
    float ScanGroup(const Group& group, const Vector3& point, float bestSq, ClosestPointResult& best) const;

    std::vector<Vector3> _points;
    bool _closed = false;
    int _segmentCount = 0;
    float _length = 0.0f;
    std::vector<Sample> _samples;
    std::vector<Chunk> _chunks;
    std::vector<Group> _groups;
};

}  // namespace engine
