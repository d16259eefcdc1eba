// The page on the whole screen through the browser's Fullscreen API. Browsers allow entering it only
// shortly after a tap or a key, and the player may leave it by the browser's own means (Esc), so every
// outcome is handed back: whether the page is on the whole screen now.
mergeInto(LibraryManager.library, {
  $FullscreenFollowers: [],

  pathkeep_request_fullscreen__deps: ['$FullscreenFollowers', '$callUserCallback'],
  pathkeep_request_fullscreen: function(on, changed) {
    var tell = function() {
      var now = document.fullscreenElement ? 1 : 0;
      callUserCallback(function() { {{{ makeDynCall('vi', 'changed') }}}(now); });
    };
    if (FullscreenFollowers.indexOf(changed) < 0) {
      FullscreenFollowers.push(changed);
      document.addEventListener('fullscreenchange', tell);
    }
    var page = document.documentElement;
    var allowed = !navigator.userActivation || navigator.userActivation.isActive;
    if (on && !document.fullscreenElement && page.requestFullscreen && allowed) {
      page.requestFullscreen().catch(function(why) {
        console.warn('Pathkeep: the browser keeps the page in its window (' + why + ')');
        tell();
      });
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(tell);
    } else {
      tell();
    }
  },
});
