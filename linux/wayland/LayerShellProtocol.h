#pragma once
// The layer shell's generated client code, for C++: its get_layer_surface names an argument
// "namespace", a C++ keyword, so the name is swapped for the one inclusion. Include this rather
// than the generated header.
#include <wayland-client.h>

#define namespace surface_namespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
