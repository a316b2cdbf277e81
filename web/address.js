// The page's address: the few keys a player's link may carry, each checked as the host would
// check it, and everything else left alone (the keys that sites and trackers add to a shared
// link, fbclid, utm_source, ref, a page host's own), so that a shared link always starts the
// game. A key that is there with a value the game does not take is refused with its reason,
// in both editions' words; the page then shows them and a way to start without it.
'use strict';

window.OrvaneAddress = (function () {
  var kNumber = /^[0-9]{1,3}$/;
  function number(value) { return kNumber.test(value) && Number(value) <= 100; }
  function date(value) {
    var m = /^([0-9]{4})-([0-9]{2})-([0-9]{2})$/.exec(value);
    if (!m) return false;
    var y = Number(m[1]), mo = Number(m[2]), d = Number(m[3]);
    if (y < 1980 || y > 2099 || mo < 1 || mo > 12 || d < 1) return false;
    return d <= new Date(Date.UTC(y, mo, 0)).getUTCDate();  // the day exists in that month
  }
  function quoted(value) {
    var shown = value.length > 40 ? value.slice(0, 40) + '…' : value;
    return { de: '„' + shown + '“', en: '"' + shown + '"' };
  }
  // Each key: its check (true when taken), what it turns into for the host, and why a value
  // is refused.
  var kKeys = {
    lang: {
      take: function (v, editions) { return editions.indexOf(v) >= 0; },
      why: function (v, editions) {
        return { de: 'lang: ' + quoted(v).de + ' ist keine Sprache des Spiels (es gibt ' +
          editions.join(', ') + ').', en: 'lang: ' + quoted(v).en +
          ' is not a language of the game (there are ' + editions.join(', ') + ').' };
      },
    },
    date: {
      take: date,
      why: function (v) {
        return { de: 'date: ' + quoted(v).de + ' ist kein Tag von 1980-01-01 bis 2099-12-31 ' +
          '(geschrieben JJJJ-MM-TT).', en: 'date: ' + quoted(v).en + ' is not a day from ' +
          '1980-01-01 to 2099-12-31 (written YYYY-MM-DD).' };
      },
    },
    volume: { take: number, why: numberWhy('volume', 'die Lautstärke', 'the volume') },
    music: { take: number, why: numberWhy('music', 'der Anteil der Musik', 'the music\'s share') },
    clicks: { take: number, why: numberWhy('clicks', 'der Anteil der Klicks', 'the clicks\' share') },
    realm: {
      take: function (v) { return v === 'classic' || v === 'full'; },
      why: function (v) {
        return { de: 'realm: ' + quoted(v).de + ' ist kein Reich des Spiels (classic oder full).',
          en: 'realm: ' + quoted(v).en + ' is not a realm of the game (classic or full).' };
      },
    },
    slot: {
      take: function (v) { return /^([1-9]|auto)$/.test(v); },
      why: function (v) {
        return { de: 'slot: ' + quoted(v).de + ' ist kein Spielstand (1 bis 9 oder auto).',
          en: 'slot: ' + quoted(v).en + ' is not a save slot (1 to 9 or auto).' };
      },
    },
    // ?mute (or mute=1, on, true) plays silent; mute=0 (off, false) with sound, whatever the
    // menu kept.
    mute: {
      take: function (v) { return /^(|1|0|on|off|true|false)$/.test(v); },
      why: function (v) {
        return { de: 'mute: ' + quoted(v).de + ' heißt weder an noch aus (mute oder mute=0).',
          en: 'mute: ' + quoted(v).en + ' is neither on nor off (mute or mute=0).' };
      },
      args: function (v) { return /^(|1|on|true)$/.test(v) ? ['--mute'] : []; },
    },
  };
  function numberWhy(key, de, en) {
    return function (v) {
      return { de: key + ': ' + quoted(v).de + ' – ' + de + ' ist eine ganze Zahl von 0 bis 100.',
        en: key + ': ' + quoted(v).en + ' – ' + en + ' is a whole number from 0 to 100.' };
    };
  }

  return {
    keys: Object.keys(kKeys),
    // The address's options: `args` for the host (the last of a key that is there twice
    // counts), `given` the keys taken (the settings the menu kept yield to them) and `values`
    // their values, `refused`
    // the keys not taken with their reasons ({ key, value, why: { de, en } }), `kept` the
    // address without the refused keys. `extra(key, value, args, refused)`, where given,
    // takes keys of its own (the test build's) and returns true for each it took.
    read: function (search, editions, extra) {
      var query = new URLSearchParams(search);
      var last = {};
      var order = [];
      var args = [];
      var refused = [];
      query.forEach(function (value, key) {
        key = key.replace(/^-+/, '');
        if (kKeys.hasOwnProperty(key)) {
          if (!last.hasOwnProperty(key)) order.push(key);
          last[key] = value;
        } else if (extra) {
          extra(key, value, args, refused);
        }
      });
      var given = [];
      var values = {};
      var kept = new URLSearchParams();
      order.forEach(function (key) {
        var value = last[key];
        var k = kKeys[key];
        if (!k.take(value, editions)) {
          refused.push({ key: key, value: value, why: k.why(value, editions) });
          return;
        }
        given.push(key);
        values[key] = value;
        kept.set(key, value);
        Array.prototype.push.apply(args, k.args ? k.args(value) : ['--' + key, value]);
      });
      var keptText = kept.toString();
      return { args: args, given: given, values: values, refused: refused,
        kept: keptText ? '?' + keptText : '' };
    },
  };
})();
