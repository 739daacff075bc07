// The platform layer: stand-ins for the phone and the outside SDKs, each an interface
// with one simulated implementation. This file keeps the library non-empty while its
// folders fill in.
