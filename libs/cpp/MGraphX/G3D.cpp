#include <MGraphX/G3D.h>

#include <MGraphX/GraphX.h>

#include <MTools/Math.h>

#include <algorithm>
#include <cmath>

namespace MGraphX {

int G3D::s_instanceCount = 0;
int G3D::s_projectionScale = 20000;
int G3D::s_viewerDistance = 19950;

namespace {

// Projected coordinates beyond this are cut back along their line before they become ints,
// so lines stay exact where they cross any canvas and far ends cost no time.
constexpr double kProjectedLimit = 536870912.0;  // 2^29

MMatrix<float> identity3()
{
    MMatrix<float> matrix(3, 3, 0.0f);
    for (int i = 0; i < 3; ++i)
        matrix(i, i) = 1.0f;
    return matrix;
}

struct Point3
{
    float x;
    float y;
    float z;
};

struct Projected
{
    double x;
    double y;
};

bool isSmall(const Projected& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) < kProjectedLimit &&
           std::abs(p.y) < kProjectedLimit;
}

// Liang-Barsky: cuts the segment from a to b to the square of side 2 * kProjectedLimit.
bool clipToLimit(Projected& a, Projected& b)
{
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return false;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x + kProjectedLimit, kProjectedLimit - a.x, a.y + kProjectedLimit, kProjectedLimit - a.y};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    const Projected start{a.x + t0 * dx, a.y + t0 * dy};
    const Projected end{a.x + t1 * dx, a.y + t1 * dy};
    a = start;
    b = end;
    return true;
}

}  // namespace

G3D::G3D(const unsigned& pointCount, const float* points, const unsigned& edgeCount, const int* edges,
         const int& firstColour, const int& secondColour, const float& xOffset, const float& yOffset,
         const float& zOffset)
    : m_points(static_cast<int>(pointCount), 3, 0.0f),
      m_edges(static_cast<int>(edgeCount), 2, 0),
      m_rotationX(identity3()),
      m_rotationY(identity3()),
      m_rotationZ(identity3()),
      m_firstColour(firstColour),
      m_secondColour(secondColour),
      m_xOffset(xOffset),
      m_yOffset(yOffset),
      m_zOffset(zOffset)
{
    m_points.setValues(points, static_cast<int>(pointCount), 3);
    m_edges.setValues(edges, static_cast<int>(edgeCount), 2);
    ++s_instanceCount;
}

G3D::~G3D()
{
    --s_instanceCount;
}

void G3D::drawEdge(GraphX* canvas, const int& i, const int& j, const int& colour)
{
    Point3 a{m_points(i, 0), m_points(i, 1), m_points(i, 2)};
    Point3 b{m_points(j, 0), m_points(j, 1), m_points(j, 2)};
    const float distance = static_cast<float>(s_viewerDistance);
    const float depthA = distance + a.z;
    const float depthB = distance + b.z;
    if (!(depthA > 0.0f) && !(depthB > 0.0f))
        return;
    if (!(depthA > 0.0f) || !(depthB > 0.0f)) {
        // Move the end behind the viewer along the edge to just in front of the viewer.
        Point3& behind = depthA > 0.0f ? b : a;
        const Point3& front = depthA > 0.0f ? a : b;
        const float frontDepth = std::max(depthA, depthB);
        const float behindDepth = std::min(depthA, depthB);
        const float targetDepth = std::min(1.0f, frontDepth / 2.0f);
        const float t = (frontDepth - targetDepth) / (frontDepth - behindDepth);
        behind = Point3{front.x + t * (behind.x - front.x), front.y + t * (behind.y - front.y),
                        targetDepth - distance};
    }

    const auto project = [&](const Point3& p) {
        const float depth = distance + p.z;
        const float scale = static_cast<float>(s_projectionScale);
        return Projected{static_cast<double>(scale * p.x / depth + m_xOffset),
                         static_cast<double>(scale * p.y / depth + m_yOffset)};
    };
    Projected start = project(a);
    Projected end = project(b);
    if (!isSmall(start) || !isSmall(end)) {
        if (!clipToLimit(start, end))
            return;
    }
    canvas->drawLine(static_cast<int>(start.x), static_cast<int>(start.y), static_cast<int>(end.x),
                     static_cast<int>(end.y), colour);
}

void G3D::drawEdges(GraphX* canvas, const int& colour)
{
    for (int e = 0; e < m_edges.rows(); ++e)
        drawEdge(canvas, m_edges(e, 0), m_edges(e, 1), colour);
}

void G3D::drawEdgesFirst(GraphX* canvas)
{
    drawEdges(canvas, m_firstColour);
}

void G3D::drawPointsFirst(GraphX* canvas)
{
    drawPoints(canvas, m_firstColour);
}

void G3D::drawEdgesSecond(GraphX* canvas)
{
    drawEdges(canvas, m_secondColour);
}

void G3D::drawPointsSecond(GraphX* canvas)
{
    drawPoints(canvas, m_secondColour);
}

void G3D::drawPoints(GraphX* canvas, int colour)
{
    const float distance = static_cast<float>(s_viewerDistance);
    const float scale = static_cast<float>(s_projectionScale);
    for (int i = 0; i < m_points.rows(); ++i) {
        const float depth = distance + m_points(i, 2);
        if (!(depth > 0.0f))
            continue;
        const Projected p{static_cast<double>(scale * m_points(i, 0) / depth + m_xOffset),
                          static_cast<double>(scale * m_points(i, 1) / depth + m_yOffset)};
        if (isSmall(p))
            canvas->drawCircle(static_cast<int>(p.x), static_cast<int>(p.y), 1, colour);
    }
}

void G3D::applyRotation(MMatrix<float>& rotation)
{
    MMatrix<float> turned = m_points * rotation;
    m_points = turned;
}

void G3D::rotateX(const int& degrees)
{
    const float c = MTools::Math::cosDeg(degrees);
    const float s = MTools::Math::sinDeg(degrees);
    m_rotationX(1, 1) = c;
    m_rotationX(2, 1) = s;
    m_rotationX(1, 2) = -s;
    m_rotationX(2, 2) = c;
    applyRotation(m_rotationX);
}

void G3D::rotateY(const int& degrees)
{
    const float c = MTools::Math::cosDeg(degrees);
    const float s = MTools::Math::sinDeg(degrees);
    m_rotationY(0, 0) = c;
    m_rotationY(0, 2) = s;
    m_rotationY(2, 0) = -s;
    m_rotationY(2, 2) = c;
    applyRotation(m_rotationY);
}

void G3D::rotateZ(const int& degrees)
{
    const float c = MTools::Math::cosDeg(degrees);
    const float s = MTools::Math::sinDeg(degrees);
    m_rotationZ(0, 0) = c;
    m_rotationZ(0, 1) = s;
    m_rotationZ(1, 0) = -s;
    m_rotationZ(1, 1) = c;
    applyRotation(m_rotationZ);
}

void G3D::moveX(const float& dx)
{
    m_xOffset += dx;
}

void G3D::moveY(const float& dy)
{
    m_yOffset += dy;
}

void G3D::moveZ(const float& dz)
{
    m_zOffset += dz;
}

void G3D::scale(const float& k)
{
    MMatrix<float> scaled = m_points * k;
    m_points = scaled;
}

int& G3D::instanceCount()
{
    return s_instanceCount;
}

void G3D::setProjection(const int& k, const int& d)
{
    s_projectionScale = k;
    s_viewerDistance = d;
}

}  // namespace MGraphX
