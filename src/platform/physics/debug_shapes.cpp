// What the physics debug view draws (the view itself is the game's tooling, beside the
// runtime): Box2D's own fixtures and contact points, so it shows what the solver sees.
#include "physics/world.h"

namespace tira {

// Appends to `out` without clearing it. Bodies come first and contacts after them, so points drawn
// in this order lie on top of the outlines.
void PhysicsSystem::DebugShapes(std::vector<DebugShape>& out) const {
    for (const b2Body* b = impl_->world->GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        // The type is tested before sleep, so only dynamic bodies can show the sleeping colour.
        Color body = b->GetType() == b2_staticBody      ? kStaticColor
                     : b->GetType() == b2_kinematicBody ? kKinematicColor
                     : b->IsAwake()                     ? kDynamicColor
                                                        : kSleepingColor;
        // Shape vertices are local to the body; b2Mul with this transform takes them to world
        // space.
        const b2Transform& xf = b->GetTransform();
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Color col = f->IsSensor() ? kTriggerColor : body;
            const b2Shape* s = f->GetShape();
            switch (s->GetType()) {
                case b2Shape::e_circle: {
                    auto* c = static_cast<const b2CircleShape*>(s);
                    b2Vec2 centre = b2Mul(xf, c->m_p);
                    // The body's own x axis, scaled to the radius, so the line turns with the
                    // body.
                    b2Vec2 rim = centre + c->m_radius * xf.q.GetXAxis();
                    out.push_back({DebugShape::Kind::Circle, FromB2(centre), {}, c->m_radius, col});
                    out.push_back({DebugShape::Kind::Line, FromB2(centre), FromB2(rim), 0, col});
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* p = static_cast<const b2PolygonShape*>(s);
                    for (int i = 0; i < p->m_count; ++i) {
                        b2Vec2 u = b2Mul(xf, p->m_vertices[i]);
                        // The modulo closes the outline: four vertices give 0-1, 1-2, 2-3 and 3-0.
                        // A concave collider shows its triangles, inner cuts included.
                        b2Vec2 v = b2Mul(xf, p->m_vertices[(i + 1) % p->m_count]);
                        out.push_back({DebugShape::Kind::Line, FromB2(u), FromB2(v), 0, col});
                    }
                    break;
                }
                case b2Shape::e_edge: {
                    auto* e = static_cast<const b2EdgeShape*>(s);
                    out.push_back({DebugShape::Kind::Line, FromB2(b2Mul(xf, e->m_vertex1)),
                                   FromB2(b2Mul(xf, e->m_vertex2)), 0, col});
                    break;
                }
                default:
                    break;
            }
        }
    }
    for (const b2Contact* c = impl_->world->GetContactList(); c; c = c->GetNext()) {
        // Box2D lists a contact as soon as the bounding boxes overlap, so pairs that do not touch
        // yet must be skipped.
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
            continue;
        int n = c->GetManifold()->pointCount;
        if (n <= 0) continue;
        // The manifold itself is in local coordinates; only the first n world points are filled
        // in.
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        for (int i = 0; i < n; ++i)
            out.push_back({DebugShape::Kind::Point, FromB2(wm.points[i]), {}, 0, kContactColor});
    }
}

}  // namespace tira
