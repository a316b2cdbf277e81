// One game per site at a time: the tab that plays holds a Web Lock named for the game; a
// second tab waits for it, and after a moment (a reload's old page gives it up by itself)
// tells the player that the game plays elsewhere and offers to take it over. Taking over
// asks the playing tab, over a BroadcastChannel, to store what it has and stop; its lock
// then goes to the waiting tab. Without Web Locks the channel alone asks who plays.
'use strict';

window.OrvaneOneTab = (function () {
  var kWaitMs = 1200;   // the old page of a reload lets go within this
  var kAnswerMs = 400;  // without locks: how long a playing tab has to answer

  // claim(name, hooks): resolves once this tab holds the game. hooks.busy(takeOver) is
  // called while another tab holds it (takeOver() asks that tab to let go); hooks.giveUp()
  // is called in the holding tab when another takes over, and returns a promise that
  // resolves once the game here has stored its files and stopped.
  function claim(name, hooks) {
    var channel = null;
    try { channel = new BroadcastChannel(name); } catch (e) { channel = null; }
    var holding = false;
    var letGo = null;
    function listenAsHolder() {
      if (!channel) return;
      channel.onmessage = function (e) {
        var m = e.data || {};
        if (m.type === 'who' && holding) channel.postMessage({ type: 'here' });
        if (m.type === 'take' && holding) {
          holding = false;
          Promise.resolve(hooks.giveUp()).catch(function () {}).then(function () {
            channel.postMessage({ type: 'free' });
            if (letGo) letGo();
          });
        }
      };
    }
    function takeOver() {
      if (channel) channel.postMessage({ type: 'take' });
    }

    return new Promise(function (granted) {
      function won() {
        holding = true;
        listenAsHolder();
        granted();
        // The lock is held until the game here gives it up (or the page goes).
        return new Promise(function (resolve) { letGo = resolve; });
      }
      if (navigator.locks && navigator.locks.request) {
        var waiting = setTimeout(function () { hooks.busy(takeOver); }, kWaitMs);
        navigator.locks.request(name, function () {
          clearTimeout(waiting);
          return won();
        });
        return;
      }
      if (!channel) {
        won();
        return;
      }
      // Without locks: a playing tab answers "who"; none answers in time, none plays.
      var answered = false;
      channel.onmessage = function (e) {
        var m = e.data || {};
        if (m.type === 'here' && !answered) {
          answered = true;
          hooks.busy(takeOver);
        } else if (m.type === 'free' && answered) {
          won();
        }
      };
      channel.postMessage({ type: 'who' });
      setTimeout(function () { if (!answered) won(); }, kAnswerMs);
    });
  }

  return { claim: claim };
})();
