/*
 * Registers the shared event-recording components under test-specific names, once for the program.
 */
#include "AnimFixture.h"
#include "engine/core/ComponentRegistry.h"

using animtest::Echo;
using animtest::Listener;

DW_REGISTER_COMPONENT_NAMED(Listener, "AnimTestListener")
DW_REGISTER_COMPONENT_NAMED(Echo, "AnimTestEcho")
