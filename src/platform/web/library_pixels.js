// The drawing buffer's pixels per CSS pixel. SDL sizes the canvas by this ratio and maps the
// pointer through the canvas's CSS size, so a capped ratio only draws fewer pixels: a phone at
// ratio 3 fills 2.25 times fewer with Module.maxPixelRatio 2, and looks nearly the same.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__proxy: 'sync',
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var most = Module['maxPixelRatio'];
    return most > 0 ? Math.min(ratio, most) : ratio;
  }
});
