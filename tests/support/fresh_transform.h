#pragma once
// Where a node stands, worked out afresh: a twin node given the same values, which has never kept
// a transform, stands for each node up the tree. Tests compare what was drawn with it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/geometry.h"
#include "engine/scene/node.h"

namespace zdtest {

inline engine::AffineTransform freshToParent(const engine::Node& node) {
    engine::Node* twin = engine::Node::create();
    twin->setContentSize(node.getContentSize());
    twin->setAnchorPoint(node.getAnchorPoint());
    twin->ignoreAnchorPointForPosition(node.isIgnoreAnchorPointForPosition());
    twin->setScaleX(node.getScaleX());
    twin->setScaleY(node.getScaleY());
    twin->setRotation(node.getRotation());
    twin->setPosition(node.getPosition());
    return twin->nodeToParentTransform();
}

// Up to the root; cameras are left out (the trees compared have none moved).
inline engine::AffineTransform freshToWorld(const engine::Node& node) {
    engine::AffineTransform t = freshToParent(node);
    for (const engine::Node* p = node.getParent(); p; p = p->getParent()) t = freshToParent(*p).concat(t);
    return t;
}

inline void expectSameTransform(const engine::AffineTransform& actual, const engine::AffineTransform& expected,
                                const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.c, expected.c);
    EXPECT_FLOAT_EQ(actual.d, expected.d);
    EXPECT_NEAR(actual.tx, expected.tx, 1e-3f);
    EXPECT_NEAR(actual.ty, expected.ty, 1e-3f);
}

}  // namespace zdtest
