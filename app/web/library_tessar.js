// SDL's audio and video code for the browser call two helpers of emscripten's JS library that only emscripten's own
// SDL port pulls in; our SDL is built from Debian's source, so the page asks for them here.
mergeInto(LibraryManager.library, {
  tessar_js_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tessar_js_helpers: function () {},
});
