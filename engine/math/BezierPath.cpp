/*
 * Turns control points into a table of samples, each holding a position, the distance travelled so
 * far and a curve parameter, and answers the distance queries from it. A distance is first mapped
 * into the path by the end rule, then located in the table by binary search, converted to a
 * parameter and evaluated on the real curve. Closest-point queries scan the straight lines between
 * samples, using two levels of boxes to skip distant stretches. The constructor validates the
 * points before it builds the table, and the queries rely on that table matching the points.
 */
#include "engine/math/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/math/Rotation.h"

namespace engine {

namespace {

// Even a tiny or zero-length segment gets this many intervals, so a path with any segment has at
// least two samples, as the table lookups require.
constexpr int kMinSamplesPerSegment = 4;
// Bounds the table size for one long segment; 4096 intervals of 0.2 m correspond to a control
// polygon of 819.2 m.
constexpr int kMaxSamplesPerSegment = 4096;
constexpr float kTinyLength = 1e-6f;  // metres: shorter counts as no direction at all

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 Cubic(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float s = 1.0f - t;
    return (s * s * s) * p0 + (3.0f * s * s * t) * p1 + (3.0f * s * t * t) * p2 + (t * t * t) * p3;
}

// The result is the change per unit of t, not a unit vector. It vanishes at t = 0 when p0 and p1
// coincide, so callers must check its length before normalising.
Vector3 CubicDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float s = 1.0f - t;
    return (3.0f * s * s) * (p1 - p0) + (6.0f * s * t) * (p2 - p1) + (3.0f * t * t) * (p3 - p2);
}

// Zero inside the box, and never more than the squared distance to anything the box holds, which
// is what lets the search skip whole boxes. For a box from 0 to 2 on x and p.x = 5, the x part is
// max(-5, 3, 0) = 3.
float DistanceSqToBox(const Vector3& p, const Vector3& min, const Vector3& max) {
    const Vector3 d = glm::max(glm::max(min - p, p - max), Vector3(0.0f));
    return glm::dot(d, d);
}

}  // namespace

BezierPath::BezierPath(std::vector<Vector3> controlPoints, bool closed)
    : _points(std::move(controlPoints)), _closed(closed) {
    const int count = static_cast<int>(_points.size());
    for (int i = 0; i < count; ++i) {
        if (!Finite(_points[i])) {
            throw std::invalid_argument("BezierPath: control point " + std::to_string(i) + " is not finite");
        }
    }
    // An empty path is stored as open whatever was asked for, with no segments and an empty table.
    if (count == 0) {
        _closed = false;
    } else if (_closed) {
        // Six points make two closed segments, the second ending at point 0, so no repeated first
        // anchor is expected.
        if (count % 3 != 0) {
            throw std::invalid_argument("BezierPath: a closed path needs 3 points per segment, got " +
                                        std::to_string(count));
        }
        _segmentCount = count / 3;
    } else {
        // One point gives no segments, four give one and seven give two.
        if (count % 3 != 1) {
            throw std::invalid_argument("BezierPath: an open path needs 3 points per segment and one more, got " +
                                        std::to_string(count));
        }
        _segmentCount = (count - 1) / 3;
    }
    BuildTable();
}

BezierPath BezierPath::ThroughPoints(const std::vector<Vector3>& anchors, bool closed) {
    const int n = static_cast<int>(anchors.size());
    if (n == 0) return BezierPath();
    // A single closed anchor continues below instead: it yields three coincident points, a valid
    // closed path of zero length.
    if (n == 1 && !closed) return BezierPath({anchors[0]}, false);
    // Neighbours wrap round on a closed path; n is added because % keeps the sign, so -1 with n =
    // 4 becomes 3. On an open path the index is clamped, so an end anchor acts as its own missing
    // neighbour and its handle points towards the one it has.
    auto anchor = [&](int i) {
        if (closed) return anchors[static_cast<std::size_t>((i % n + n) % n)];
        return anchors[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
    };
    // The line is zero when both neighbours coincide, as with two anchors on a closed path. The
    // handles then collapse onto their anchors and the segments are straight.
    auto along = [&](int i) {  // unit line from the previous to the next anchor, or zero
        const Vector3 d = anchor(i + 1) - anchor(i - 1);
        const float l = glm::length(d);
        return l > kTinyLength ? d / l : Vector3(0.0f);
    };
    std::vector<Vector3> points;
    const int segments = closed ? n : n - 1;
    points.reserve(static_cast<std::size_t>(3 * segments + 1));
    for (int i = 0; i < segments; ++i) {
        const Vector3 a = anchor(i), b = anchor(i + 1);
        const float third = glm::length(b - a) / 3.0f;
        // Only the start anchor is stored, since the next segment adds b as its own start. Open
        // anchors at 0, 3 and 9 on a line give 0, 1, 2, 3, 5, 7 and then the final 9 after the
        // loop.
        points.push_back(a);
        points.push_back(a + along(i) * third);
        points.push_back(b - along(i + 1) * third);
    }
    if (!closed) points.push_back(anchors.back());
    return BezierPath(std::move(points), closed);
}

Vector3 BezierPath::SegmentPoint(int segment, float t) const {
    if (_segmentCount == 0) return _points.empty() ? Vector3(0.0f) : _points[0];
    segment = std::clamp(segment, 0, _segmentCount - 1);
    // The finite check comes first because clamp would let NaN through; infinities also become 0.
    t = std::clamp(std::isfinite(t) ? t : 0.0f, 0.0f, 1.0f);
    const std::size_t base = static_cast<std::size_t>(3 * segment);
    // The last segment of a closed path has no stored end anchor, so base + 3 would run past the
    // array.
    const Vector3& p3 = (_closed && segment == _segmentCount - 1) ? _points[0] : _points[base + 3];
    return Cubic(_points[base], _points[base + 1], _points[base + 2], p3, t);
}

Vector3 BezierPath::PointAtParameter(float u) const {
    // The whole part of u picks the segment and the rest is t. With three segments, u = 2.25 is
    // segment 2 at t = 0.25, while the path's end, u = 3, is held in segment 2 and gives t = 1.
    const int segment = std::min(static_cast<int>(u), _segmentCount - 1);
    return SegmentPoint(segment, u - static_cast<float>(segment));
}

// Needs at least one segment, which DirectionAtDistance ensures by checking the sample count. At
// an anchor between two segments the later segment's tangent is used.
Vector3 BezierPath::TangentAtParameter(float u) const {
    const int segment = std::clamp(static_cast<int>(u), 0, _segmentCount - 1);
    const float t = std::clamp(u - static_cast<float>(segment), 0.0f, 1.0f);
    const std::size_t base = static_cast<std::size_t>(3 * segment);
    const Vector3& p3 = (_closed && segment == _segmentCount - 1) ? _points[0] : _points[base + 3];
    return CubicDerivative(_points[base], _points[base + 1], _points[base + 2], p3, t);
}

void BezierPath::BuildTable() {
    _samples.clear();
    _chunks.clear();
    _groups.clear();
    _length = 0.0f;
    if (_points.empty()) return;
    _samples.push_back(Sample{_points[0], 0.0f, 0.0f});
    double total = 0.0;  // summed in double so long paths keep their millimetres
    for (int s = 0; s < _segmentCount; ++s) {
        const std::size_t base = static_cast<std::size_t>(3 * s);
        const Vector3& p3 = (_closed && s == _segmentCount - 1) ? _points[0] : _points[base + 3];
        // The control polygon is never shorter than the curve, so it is a cautious estimate of the
        // length to divide. A polygon of 1.5 m gives 8 intervals; one of 0.5 m would give 3 and is
        // raised to 4.
        const float polygon = glm::length(_points[base + 1] - _points[base]) +
                              glm::length(_points[base + 2] - _points[base + 1]) + glm::length(p3 - _points[base + 2]);
        const int count = std::clamp(static_cast<int>(std::ceil(polygon / kSampleSpacing)), kMinSamplesPerSegment,
                                     kMaxSamplesPerSegment);
        // Starts at 1 because t = 0 is already in the table as the previous segment's last sample,
        // or as the first sample of the path.
        for (int k = 1; k <= count; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(count);
            const Vector3 p = SegmentPoint(s, t);
            // Distances add up straight chords between samples, so the stored length is that of
            // the sampled polyline.
            total += glm::length(p - _samples.back().position);
            _samples.push_back(Sample{p, static_cast<float>(total), static_cast<float>(s) + t});
        }
    }
    _length = static_cast<float>(total);
    const int intervals = static_cast<int>(_samples.size()) - 1;
    for (int first = 0; first < intervals; first += kChunkSize) {
        Chunk chunk;
        chunk.first = first;
        chunk.min = chunk.max = _samples[static_cast<std::size_t>(first)].position;
        // The end sample is included and shared with the next chunk, so every interval lies wholly
        // within one box. Forty intervals give chunks starting at 0, 16 and 32, the last covering
        // eight.
        const int last = std::min(first + kChunkSize, intervals);
        for (int i = first + 1; i <= last; ++i) {
            chunk.min = glm::min(chunk.min, _samples[static_cast<std::size_t>(i)].position);
            chunk.max = glm::max(chunk.max, _samples[static_cast<std::size_t>(i)].position);
        }
        _chunks.push_back(chunk);
    }
    const int chunks = static_cast<int>(_chunks.size());
    for (int first = 0; first < chunks; first += kGroupSize) {
        Group group;
        group.first = first;
        group.last = std::min(first + kGroupSize, chunks);
        group.min = _chunks[static_cast<std::size_t>(first)].min;
        group.max = _chunks[static_cast<std::size_t>(first)].max;
        for (int c = first + 1; c < group.last; ++c) {
            group.min = glm::min(group.min, _chunks[static_cast<std::size_t>(c)].min);
            group.max = glm::max(group.max, _chunks[static_cast<std::size_t>(c)].max);
        }
        _groups.push_back(group);
    }
}

float BezierPath::ResolveDistance(float distance, EndOfPathInstruction end, bool* backwards) const {
    if (backwards) *backwards = false;
    // A zero length must leave here, since fmod by zero would give NaN.
    if (!std::isfinite(distance) || _length <= 0.0f) return 0.0f;
    switch (end) {
        case EndOfPathInstruction::Stop:
            return std::clamp(distance, 0.0f, _length);
        case EndOfPathInstruction::Reverse: {
            // One period is a run out and back. With length 10, a distance of 13 becomes 7 on the
            // return leg, and -3 becomes 17, then 3, also on the return leg. Exactly 10 still
            // counts as outward.
            const float period = 2.0f * _length;
            float m = std::fmod(distance, period);
            if (m < 0.0f) m += period;
            if (m > _length) {
                if (backwards) *backwards = true;
                return std::max(period - m, 0.0f);
            }
            return m;
        }
        case EndOfPathInstruction::Loop:
        default: {
            // fmod keeps the sign of the distance, hence the added length: with length 10, 23
            // gives 3 and -4 gives 6. Exactly 10 gives 0, so under Loop the end of an open path is
            // answered with its start.
            float m = std::fmod(distance, _length);
            if (m < 0.0f) m += _length;
            return m >= _length ? 0.0f : m;  // -tiny + length rounds to length
        }
    }
}

int BezierPath::IntervalAt(float distance) const {
    // The last sample with a distance <= `distance`, kept below the final sample.
    const auto it = std::upper_bound(_samples.begin(), _samples.end(), distance,
                                     [](float d, const Sample& s) { return d < s.distance; });
    const int index = static_cast<int>(it - _samples.begin()) - 1;
    // A distance equal to the full length finds the final sample, which starts no interval, so it
    // is moved to the last interval. The table must hold at least two samples.
    return std::clamp(index, 0, static_cast<int>(_samples.size()) - 2);
}

float BezierPath::ParameterAt(float distance, int interval) const {
    const Sample& a = _samples[static_cast<std::size_t>(interval)];
    const Sample& b = _samples[static_cast<std::size_t>(interval) + 1];
    const float span = b.distance - a.distance;
    // Distance and parameter are taken as proportional within one interval. Between distances 4.0
    // and 4.2 with u from 1.5 to 1.6, a distance of 4.05 gives f = 0.25 and u = 1.525. Coincident
    // samples have no span and use the interval's start.
    const float f = span > 0.0f ? std::clamp((distance - a.distance) / span, 0.0f, 1.0f) : 0.0f;
    return a.u + (b.u - a.u) * f;
}

Vector3 BezierPath::PointAtDistance(float distance, EndOfPathInstruction end) const {
    if (_samples.size() < 2) return _points.empty() ? Vector3(0.0f) : _points[0];
    const float d = ResolveDistance(distance, end);
    return PointAtParameter(ParameterAt(d, IntervalAt(d)));
}

Vector3 BezierPath::FallbackDirection(int interval) const {
    // The nearest table interval, forward first, that has a length.
    const int intervals = static_cast<int>(_samples.size()) - 1;
    // The search widens in both directions until it passes the ends of the table. Its answer
    // points towards growing distance, and DirectionAtDistance turns it round on a return leg.
    for (int offset = 0; offset < intervals; ++offset) {
        for (int i : {interval + offset, interval - offset}) {
            if (i < 0 || i >= intervals) continue;
            const Vector3 d = _samples[static_cast<std::size_t>(i) + 1].position - _samples[static_cast<std::size_t>(i)].position;
            const float l = glm::length(d);
            if (l > kTinyLength) return d / l;
        }
    }
    return Vec3::Forward;
}

Vector3 BezierPath::DirectionAtDistance(float distance, EndOfPathInstruction end) const {
    if (_samples.size() < 2) return Vec3::Forward;
    bool backwards = false;
    const float d = ResolveDistance(distance, end, &backwards);
    const int interval = IntervalAt(d);
    const Vector3 tangent = TangentAtParameter(ParameterAt(d, interval));
    const float l = glm::length(tangent);
    const Vector3 direction = l > kTinyLength ? tangent / l : FallbackDirection(interval);
    return backwards ? -direction : direction;
}

Quaternion BezierPath::RotationAtDistance(float distance, EndOfPathInstruction end) const {
    return Rotation::LookRotation(DirectionAtDistance(distance, end), Vec3::Up);
}

// Returns the smaller of bestSq and the nearest squared distance found in this chunk. Only
// best.distance is written; ClosestPoint fills in the point at the end. On a tie the earlier find
// stays.
float BezierPath::ScanChunk(const Chunk& chunk, const Vector3& point, float bestSq, ClosestPointResult& best) const {
    const int last = std::min(chunk.first + kChunkSize, static_cast<int>(_samples.size()) - 1);
    for (int i = chunk.first; i < last; ++i) {
        const Sample& a = _samples[static_cast<std::size_t>(i)];
        const Sample& b = _samples[static_cast<std::size_t>(i) + 1];
        const Vector3 ab = b.position - a.position;
        const float abSq = glm::dot(ab, ab);
        // Projects the point onto the chord and clamps to its ends; a zero-length chord would
        // divide by zero, so its start is used.
        const float f = abSq > 0.0f ? std::clamp(glm::dot(point - a.position, ab) / abSq, 0.0f, 1.0f) : 0.0f;
        const Vector3 q = a.position + ab * f;
        const Vector3 dq = point - q;
        const float dSq = glm::dot(dq, dq);
        if (dSq < bestSq) {
            bestSq = dSq;
            best.distance = a.distance + (b.distance - a.distance) * f;
        }
    }
    return bestSq;
}

float BezierPath::ScanGroup(const Group& group, const Vector3& point, float bestSq, ClosestPointResult& best) const {
    // The nearest box first, so that the others mostly fail the box test.
    float boxSq[kGroupSize] = {};  // zeroed: g++ 12 cannot see that a group is never empty
    int nearest = group.first;
    for (int c = group.first; c < group.last; ++c) {
        const Chunk& chunk = _chunks[static_cast<std::size_t>(c)];
        boxSq[c - group.first] = DistanceSqToBox(point, chunk.min, chunk.max);
        if (boxSq[c - group.first] < boxSq[nearest - group.first]) nearest = c;
    }
    // If even the nearest box cannot beat bestSq, no other box in the group can, and the loop
    // below skips them all.
    if (boxSq[nearest - group.first] < bestSq) bestSq = ScanChunk(_chunks[static_cast<std::size_t>(nearest)], point, bestSq, best);
    for (int c = group.first; c < group.last; ++c) {
        // bestSq shrinks as chunks are scanned, so the stored box distances are compared with the
        // latest value.
        if (c == nearest || boxSq[c - group.first] >= bestSq) continue;
        bestSq = ScanChunk(_chunks[static_cast<std::size_t>(c)], point, bestSq, best);
    }
    return bestSq;
}

BezierPath::ClosestPointResult BezierPath::ClosestPoint(const Vector3& point) const {
    ClosestPointResult best;
    if (_samples.size() < 2) {
        best.point = _points.empty() ? Vector3(0.0f) : _points[0];
        return best;
    }
    // Boxes of boxes: the group whose box is nearest gives a first answer; then only
    // groups and chunks whose boxes come nearer than that answer can hold a better one.
    std::size_t nearest = 0;
    float nearestBoxSq = std::numeric_limits<float>::max();
    for (std::size_t g = 0; g < _groups.size(); ++g) {
        const float boxSq = DistanceSqToBox(point, _groups[g].min, _groups[g].max);
        if (boxSq < nearestBoxSq) {
            nearestBoxSq = boxSq;
            nearest = g;
        }
    }
    // Starting from the largest float lets the first scan accept a candidate, which then becomes
    // the limit for the other groups.
    float bestSq = ScanGroup(_groups[nearest], point, std::numeric_limits<float>::max(), best);
    for (std::size_t g = 0; g < _groups.size(); ++g) {
        if (g == nearest || DistanceSqToBox(point, _groups[g].min, _groups[g].max) >= bestSq) continue;
        bestSq = ScanGroup(_groups[g], point, bestSq, best);
    }
    if (best.distance >= _length && _closed) best.distance = 0.0f;  // the seam: the start, not the end
    // The point is evaluated on the curve instead of taken from the chord, so it agrees with
    // PointAtDistance for the returned distance. Stop is needed because Loop would turn the end of
    // an open path into its start.
    best.point = PointAtDistance(best.distance, EndOfPathInstruction::Stop);
    return best;
}

}  // namespace engine
