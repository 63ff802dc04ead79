// Placeholder until the GStreamer control lands.
