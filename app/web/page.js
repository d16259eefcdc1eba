// Starts Pathkeep in the page: checks that the browser can run it, shows the download's progress, lets
// sound start with the first tap (browsers allow it only after one), and says plainly when the game
// cannot run or has ended. A page that embeds the game may set, before this script runs,
// window.pathkeepArguments (the game's command-line flags) and window.pathkeepEnvironment (strings such
// as PATHKEEP_ANALYTICS_URL and PATHKEEP_ANALYTICS_API_KEY, read like environment variables).
(function () {
  'use strict';

  var screen = document.getElementById('screen');
  var bar = document.getElementById('bar');
  var fill = document.getElementById('fill');
  var message = document.getElementById('message');
  var again = document.getElementById('again');
  var canvas = document.getElementById('canvas');

  function say(text, offerAgain) {
    screen.hidden = false;
    bar.hidden = true;
    message.textContent = text;
    again.hidden = !offerAgain;
  }
  again.addEventListener('click', function () { location.reload(); });

  function webGLAvailable() {
    try {
      var probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext &&
                (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
    } catch (e) {
      return false;
    }
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('Pathkeep needs WebAssembly, which this browser does not have or has switched off. ' +
        'A current Firefox, Chrome, Safari or Edge runs it.');
    return;
  }
  if (!webGLAvailable()) {
    say('Pathkeep needs WebGL to draw, which this browser does not have or has switched off ' +
        '(look for "hardware acceleration" in its settings).');
    return;
  }
  message.textContent = 'Loading…';

  // Progress of the two downloads: the program and the packed assets.
  var parts = {program: {loaded: 0, total: 0}, assets: {loaded: 0, total: 0}};
  function progress(part, loaded, total) {
    parts[part].loaded = loaded;
    parts[part].total = Math.max(total, loaded);
    var loadedAll = parts.program.loaded + parts.assets.loaded;
    var totalAll = parts.program.total + parts.assets.total;
    var percent = totalAll ? Math.round(100 * loadedAll / totalAll) : 0;
    fill.style.width = percent + '%';
    bar.setAttribute('aria-valuenow', String(percent));
  }

  // Reads a download chunk by chunk, so the bar moves while it comes in.
  function download(url, part) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ' answered HTTP ' + response.status);
      var total = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader(), chunks = [], loaded = 0;
      return (function next() {
        return reader.read().then(function (step) {
          if (step.done) {
            var bytes = new Uint8Array(loaded), at = 0;
            chunks.forEach(function (chunk) { bytes.set(chunk, at); at += chunk.length; });
            return bytes.buffer;
          }
          chunks.push(step.value);
          loaded += step.value.length;
          progress(part, loaded, total);
          return next();
        });
      })();
    });
  }

  function failed(why) {
    say('Pathkeep stopped because of an error: ' + why + '. Reloading the page starts it again.', true);
  }

  var env = window.pathkeepEnvironment || {};
  var Module = window.Module = {
    canvas: canvas,
    arguments: (window.pathkeepArguments || []).map(String),
    preRun: [function () {
      Object.keys(env).forEach(function (name) {
        if (typeof env[name] === 'string') Module.ENV[name] = env[name];
      });
    }],
    instantiateWasm: function (imports, receive) {
      download('pathkeep.wasm', 'program')
        .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
        .then(function (result) { receive(result.instance, result.module); },
              function (error) { failed('cannot load the game (' + error + ')'); });
      return {};
    },
    // The packed assets report their download here: "Downloading data... (loaded/total)".
    setStatus: function (status) {
      var counts = /\((\d+)\/(\d+)\)/.exec(status);
      if (counts) progress('assets', Number(counts[1]), Number(counts[2]));
    },
    postRun: [function () { screen.hidden = true; }],
    onAbort: function (what) { failed(String(what)); },
    onGameEnded: function (status) {
      if (status === 0) say('Pathkeep has closed.', true);
      else say('Pathkeep could not go on (exit status ' + status + '); the browser\'s console says why.', true);
    },
  };

  // Browsers start sound only from a tap, a click or a key. The context is resumed on each such input
  // until it runs, and again after the browser suspended it (a call, another app, a hidden tab).
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  function startSound() {
    var context = audioContext();
    if (context && context.state === 'suspended' && !document.hidden) context.resume();
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, startSound, true);
  });
  // Game time stops while the page is hidden (the browser pauses its frames); its sound stops too.
  document.addEventListener('visibilitychange', function () {
    var context = audioContext();
    if (!context) return;
    if (document.hidden) context.suspend();
    else context.resume();
  });
  // Safari zooms on a pinch unless told not to.
  document.addEventListener('gesturestart', function (event) { event.preventDefault(); });
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  var program = document.createElement('script');
  program.src = 'pathkeep.js';
  program.onerror = function () { failed('cannot load pathkeep.js'); };
  document.body.appendChild(program);
})();
