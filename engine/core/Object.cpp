/*
 * Numbers objects from 1 upward and ties their life tokens to construction and destruction.
 */
#include "engine/core/Object.h"

namespace dw {
namespace {
int gNextInstanceId = 1;
}

Object::Object() : instanceId_(gNextInstanceId++), life_(std::make_shared<LifeToken>()) { life_->target = this; }

Object::~Object() { life_->target = nullptr; }

}  // namespace dw
