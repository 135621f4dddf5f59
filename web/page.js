// The page's program: the view and the tests' engine as WebAssembly
// (put into the page as base64 by assemble.cmake, #program-wasm), and what
// they ask of the document, imported by the view as "page" (web/dom.cpp).
// It runs as soon as the parser reaches it, at the end of the page: the
// events go to the program from then on, and those that came while it
// loaded (index.html keeps them) are handed over in order.
(function () {
  'use strict';

  var memory, bytes;
  var decoder = new TextDecoder();
  var encoder = new TextEncoder();
  // The event being handled, and the element it came through that the view
  // asked for; the element whose focus is to be given back.
  var event = null;
  var target = null;
  var kept = null;
  var sayLater = 0;

  // The program's memory as bytes, viewed anew once it has grown.
  function heap() {
    if (bytes.buffer !== memory.buffer) bytes = new Uint8Array(memory.buffer);
    return bytes;
  }

  // A text from the program: where it starts and how many bytes it has.
  function text(at, size) {
    return decoder.decode(heap().subarray(at, at + size));
  }

  // A text for the program, written into the room it gives: its size in
  // bytes, or, when it does not fit, a size that would hold it.
  function give(s, out, room) {
    var done = encoder.encodeInto(s, heap().subarray(out, out + room));
    return done.read === s.length ? done.written : 3 * s.length;
  }

  function element(id, size) {
    return document.getElementById(text(id, size));
  }

  var page = {
    exists: function (id, size) {
      return element(id, size) ? 1 : 0;
    },
    // The windows the page does not start with come as the text of a
    // script element each (web/markup.cpp), made when first opened.
    make: function (id, size, before, beforeSize) {
      var name = text(id, size);
      if (document.getElementById(name)) return 0;
      var markup = document.getElementById(name + '-markup').textContent;
      element(before, beforeSize).insertAdjacentHTML('beforebegin', markup);
      return 1;
    },
    text: function (id, size, out, room) {
      var e = element(id, size);
      return give(e ? e.textContent : '', out, room);
    },
    setText: function (id, size, value, valueSize) {
      var e = element(id, size);
      var s = text(value, valueSize);
      if (e && e.textContent !== s) e.textContent = s;
    },
    property: function (id, size, name, nameSize) {
      var e = element(id, size);
      return e && e[text(name, nameSize)] ? 1 : 0;
    },
    setProperty: function (id, size, name, nameSize, on) {
      var e = element(id, size);
      if (e) e[text(name, nameSize)] = !!on;
    },
    setClass: function (id, size, name, nameSize, on) {
      var e = element(id, size);
      if (e) e.classList.toggle(text(name, nameSize), !!on);
    },
    attribute: function (id, size, name, nameSize, out, room) {
      var e = element(id, size);
      return give((e && e.getAttribute(text(name, nameSize))) || '', out, room);
    },
    setAttribute: function (id, size, name, nameSize, value, valueSize) {
      var e = element(id, size);
      if (e) e.setAttribute(text(name, nameSize), text(value, valueSize));
    },
    call: function (id, size, method, methodSize) {
      var e = element(id, size);
      if (e) e[text(method, methodSize)]();
    },
    // What a screen reader hears: the region is emptied first, so that the
    // same words said again are heard again. The id is web/markup.cpp's; the
    // journeys read it as ANNOUNCER (autotests/journeys/browser.py).
    say: function (value, size) {
      var s = text(value, size);
      var region = document.getElementById('announcer');
      region.textContent = '';
      clearTimeout(sayLater);
      sayLater = setTimeout(function () { region.textContent = s; }, 50);
    },
    focused: function (what, whatSize, out, room) {
      var f = document.activeElement;
      var s = '';
      if (f) {
        what = text(what, whatSize);
        if (what === 'id') s = f.id;
        else if (what === 'menu') s = (f.closest('[role=menu]') || {}).id || '';
        else if (what === 'title') s = f.classList.contains('menu-title') ? '1' : '';
      }
      return give(s, out, room);
    },
    keep: function (id, size) {
      kept = size ? element(id, size) : document.activeElement;
    },
    kept: function (focus, forget) {
      var e = kept;
      var back = !!e && e.isConnected && e !== document.body;
      if (back && focus) e.focus();
      if (forget) kept = null;
      return e ? (back ? 1 : 2) : 0;
    },
    // A menu's items: how many, which has the focus (-1 for none), and the
    // item at an index focused, pressed or its letter given back.
    menuItem: function (menu, menuSize, what, whatSize, index, out, room) {
      var list = element(menu, menuSize);
      var items = list ? list.querySelectorAll('[role=menuitem]') : [];
      var item = items[index];
      var s = '';
      what = text(what, whatSize);
      if (what === 'count') return items.length;
      if (what === 'focused') return Array.prototype.indexOf.call(items, document.activeElement);
      if (what === 'focus') item && item.focus();
      else if (what === 'press') item && item.click();
      else if (what === 'letter' && item) {
        var u = item.querySelector('u');
        s = u ? u.textContent.toUpperCase() : '';
      }
      return give(s, out, room);
    },
    event: function (what, whatSize, name, nameSize, out, room) {
      var e = event;
      var s = '';
      what = text(what, whatSize);
      name = text(name, nameSize);
      if (what === 'find') {
        target = e.target.closest ? e.target.closest(name) : null;
        s = target ? '1' : '';
      } else if (what === 'id') s = (target && target.id) || '';
      else if (what === 'data') s = (target && target.dataset[name]) || '';
      else if (what === 'attribute') s = (target && target.getAttribute(name)) || '';
      else if (what === 'key') s = e.key && e.key.length === 1 ? e.key.toUpperCase() : e.key || '';
      else if (what === 'modified') s = e.ctrlKey || e.altKey || e.metaKey ? '1' : '';
      else if (what === 'by-key') s = e.detail === 0 ? '1' : '';
      else if (what === 'target-id') s = e.target.id || '';
      else if (what === 'prevent') e.preventDefault();
      return give(s, out, room);
    }
  };

  // A program that cannot go on (it aborted) leaves the page saying so.
  function stopped() {
    if (window['mirvetaProblem']) window['mirvetaProblem']();
    throw new Error('the program stopped');
  }

  var wasm = document.getElementById('program-wasm').textContent;
  var code = Uint8Array['fromBase64'] ? Uint8Array['fromBase64'](wasm)
    : Uint8Array.from(atob(wasm), function (c) { return c.charCodeAt(0); });
  var program = new WebAssembly.Instance(new WebAssembly.Module(code), {
    page: page,
    env: { emscripten_notify_memory_growth: function () {} }, // heap() sees the growth
    wasi_snapshot_preview1: { proc_exit: stopped }
  }).exports;
  memory = program['memory'];
  bytes = new Uint8Array(memory.buffer);
  program['_initialize']();

  // The program reads the event it is handed through page.event.
  function pass(handle) {
    return function (e) {
      event = e;
      handle();
      event = target = null;
    };
  }
  var click = pass(program['click']);
  var key = pass(program['key']);
  document.addEventListener('click', click);
  document.addEventListener('keydown', key);
  // A dialog's close event does not bubble.
  document.addEventListener('close', pass(program['closed']), true);
  var early = window['mirvetaEarly'] || [];
  window['mirvetaEarly'] = null;
  early.forEach(function (e) {
    if (e.type === 'click') click(e);
    else key(e);
  });
  document.documentElement.setAttribute('data-ready', '');
  // The offline worker once the page is whole, not while it starts: its
  // registration alone takes the phone several milliseconds. The program
  // runs inline, so always before the load event.
  addEventListener('load', function () {
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
  });
})();
