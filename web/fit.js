// Where the picture and the bar go on the page: the picture at 4:3, the bar beside it or
// below it, never over it. A page wider than 4:3 (a desktop, a phone held sideways) has room
// beside the picture; a page taller than 4:3 (a phone held upright) has room below it. Of the
// two the one with the larger picture wins.
//
// The size setting: 0 (the default) is the largest 4:3 rectangle the page leaves; 1, 2, ...
// are whole multiples of 320x240 CSS pixels (as the window's scale), the largest that fits
// where the page is too small for the one chosen.
'use strict';

(function (root) {
  var kWidth = 320, kHeight = 240;

  // The largest 4:3 rectangle inside w x h, in whole CSS pixels.
  function fill(w, h) {
    var width = Math.max(0, Math.min(Math.floor(w), Math.floor(h * 4 / 3)));
    return { width: width, height: Math.floor(width * 3 / 4) };
  }

  // The largest whole multiple of 320x240 inside w x h (0 where not even one fits).
  function multiples(w, h) {
    return Math.max(0, Math.floor(Math.min(w / kWidth, h / kHeight)));
  }

  // page: { width, height } of the page in CSS pixels; side: the bar's width as a column
  // beside the picture; below: the height of what goes under the picture (the bar as a row
  // and, upright on a phone, the hint to turn it); scale: the size setting.
  // Returns the picture's { width, height }, where the bar goes ('side' or 'below'), and the
  // largest whole multiple that this page has room for (at least 1).
  function place(page, side, below, scale) {
    var beside = { w: page.width - side, h: page.height };
    var under = { w: page.width, h: page.height - below };
    var a = fill(beside.w, beside.h), b = fill(under.w, under.h);
    var bar = a.width > b.width ? 'side' : 'below';
    var room = bar === 'side' ? beside : under;
    var picture = bar === 'side' ? a : b;
    var most = multiples(room.w, room.h);
    var k = Math.min(Math.max(0, Math.floor(scale) || 0), most);
    if (k > 0) picture = { width: k * kWidth, height: k * kHeight };
    return { width: picture.width, height: picture.height, bar: bar, maxScale: Math.max(1, most) };
  }

  root.OrvaneFit = { place: place, fill: fill };
})(typeof window !== 'undefined' ? window : globalThis);
