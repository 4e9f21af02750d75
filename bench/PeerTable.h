#pragma once
// The gadget's goal cases beside conky: each case and its conky row run alternately, runs times
// each, every run a fresh process, and one table of the medians and ranges with the goals.

// Runs inside display_bench, whose --case runs the gadget's side; peer_bench must stand beside
// it. Returns 0 when every run gave its figures.
int RunPeerTable(int runs, double warmupSeconds, double measuredSeconds);
