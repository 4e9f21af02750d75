// Gives each gathered library one source of its own, so that a layer a room does not have yet
// still builds as an (almost) empty archive.
namespace sorvane_detail { int layer_anchor = 0; }
