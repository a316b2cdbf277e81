// A finger on the picture: it moves the game's pointer; a tap is a left click, a long press
// or a tap of two fingers a right click. The page's other touch (the bar, a pinch beside the
// picture) is the browser's own. While a finger plays, the game's pointer is not drawn (it
// would stand where the finger was and cover the text there); the mouse's next move shows it
// again. A browser follows a touch with mouse events of its own: those are not the mouse.
'use strict';

(function (root) {
  var kLongPressMs = 500, kTapSlopPx = 12;

  // hooks: begin() at a finger's first contact (the sound may start, and no mouse button is
  // down any more), pointerAt(clientX,
  // clientY), tap(buttons) with 1 left or 2 right, touching(on) whether the pointer hides.
  function attach(canvas, hooks) {
    var touch = null;
    var lastKind = 'mouse';  // of the page's last pointer: 'mouse', 'pen' or 'touch'
    function touched() {
      lastKind = 'touch';
      hooks.touching(true);
    }
    // Anywhere on the page (the bar as well): a finger hides the pointer, the mouse shows it.
    // Passive, so that the page's own pinch stays the browser's.
    var noted = { capture: true, passive: true };
    window.addEventListener('touchstart', touched, noted);
    ['pointerdown', 'pointermove'].forEach(function (type) {
      window.addEventListener(type, function (e) {
        if (e.pointerType === 'touch') {
          touched();
        } else if (e.pointerType) {
          lastKind = e.pointerType;
          hooks.touching(false);
        }
      }, noted);
    });
    canvas.addEventListener('touchstart', function (e) {
      e.preventDefault();
      touched();
      hooks.begin();
      var t = e.touches[0];
      if (e.touches.length >= 2) {
        // A second finger: the tap becomes a right click, at the first finger's place.
        if (touch) clearTimeout(touch.timer);
        touch = { x: t.clientX, y: t.clientY, two: true, done: touch ? touch.done : false, timer: 0 };
        return;
      }
      hooks.pointerAt(t.clientX, t.clientY);
      touch = { x: t.clientX, y: t.clientY, two: false, done: false, timer: 0 };
      var mine = touch;
      touch.timer = setTimeout(function () {
        if (touch !== mine || mine.done) return;
        mine.done = true;
        hooks.tap(2);
      }, kLongPressMs);
    }, { passive: false });
    canvas.addEventListener('touchmove', function (e) {
      e.preventDefault();
      touched();
      var t = e.touches[0];
      if (touch && touch.two) return;  // two fingers rest where they came down
      hooks.pointerAt(t.clientX, t.clientY);
      if (touch && Math.hypot(t.clientX - touch.x, t.clientY - touch.y) > kTapSlopPx) {
        clearTimeout(touch.timer);
        touch.done = true;  // a drag moves the pointer only
      }
    }, { passive: false });
    canvas.addEventListener('touchend', function (e) {
      e.preventDefault();
      touched();
      if (!touch || e.touches.length > 0) return;
      clearTimeout(touch.timer);
      if (!touch.done) hooks.tap(touch.two ? 2 : 1);
      touch = null;
    }, { passive: false });
    canvas.addEventListener('touchcancel', function () {
      if (touch) clearTimeout(touch.timer);
      touch = null;
    });

    return {
      // Whether a mouse event is the mouse's own and not the echo a browser sends after a
      // touch (its pointer events came first and said which it was).
      // (Chromium also names a touch's echo in the event itself.) A right press that a
      // browser made of two fingers would otherwise stay down for the game.
      mouse: function (e) {
        if (e && e.sourceCapabilities && e.sourceCapabilities.firesTouchEvents) return false;
        return lastKind !== 'touch';
      },
    };
  }

  root.OrvaneTouch = { attach: attach };
})(window);
