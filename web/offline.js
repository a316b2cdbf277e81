// The release keeps itself for offline play: once the game shows its first picture, the
// service worker (sw.js, written by make_site.py with this build's files) is registered; it
// keeps exactly this build, so the game plays after a restart and without the network, and an
// update comes whole or not at all.
'use strict';

(function () {
  var worker = window.OrvaneLoader && OrvaneLoader.site.worker;
  if (!worker || !('serviceWorker' in navigator) || location.protocol === 'file:') return;
  OrvaneLoader.onStarted(function () {
    navigator.serviceWorker.register(worker).catch(function (e) {
      // A browser that refuses it (a private window, say) plays online as before.
      console.warn('the game is not kept for offline play: ' + e);
    });
  });
})();
