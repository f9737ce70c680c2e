// Nothing of its own: ohm_widgets_pch (cmake/precompiled_headers.cmake) makes the widget code's
// precompiled header, and CMake makes one only for a language the target has a source in.
