#include "AnimFixture.h"

using animtest::Echo;
using animtest::Listener;

DW_REGISTER_COMPONENT_NAMED(Listener, "AnimTestListener")
DW_REGISTER_COMPONENT_NAMED(Echo, "AnimTestEcho")
