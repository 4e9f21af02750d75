#pragma once
// The layer-shell client code for C++: the protocol names an argument "namespace", a C++
// keyword, so the generated header is read with that word renamed.
#include <wayland-client.h>

#define namespace layerNamespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
