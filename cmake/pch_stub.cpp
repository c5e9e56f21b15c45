// Carries the shared precompiled header; compiles to nothing.
