// Put before the program's own script: what the view asks of the browser
// that C++ cannot say in a line. The events go to the program; those that
// came while it loaded (index.html keeps them) are handed over in order.
// The program has no main, only these handlers: a main that returns costs
// the glue a thrown exit status while the page starts.
Module['onRuntimeInitialized'] = function () {
  // The page carries the program after the main window, which it starts
  // with; the other windows are made when first opened. The program reads
  // the event it is handed through Module.event.
  function pass(handle) {
    return function (e) {
      Module['event'] = e;
      handle();
      Module['event'] = Module['target'] = null;
    };
  }
  var click = pass(Module['_click']);
  var key = pass(Module['_key']);
  document.addEventListener('click', click);
  document.addEventListener('keydown', key);
  // A dialog's close event does not bubble.
  document.addEventListener('close', pass(Module['_closed']), true);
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
};

// The program's WebAssembly comes in the page as base64 (mirvetaWasm, put
// there by assemble.cmake), so that the page works from one file; compiled
// here as soon as the program's script runs, without waiting for a task.
Module['instantiateWasm'] = function (imports, receive) {
  var text = window['mirvetaWasm'];
  var bytes = Uint8Array['fromBase64'] ? Uint8Array['fromBase64'](text)
    : Uint8Array.from(atob(text), function (c) { return c.charCodeAt(0); });
  var instance = new WebAssembly.Instance(new WebAssembly.Module(bytes), imports);
  receive(instance);
  return instance.exports;
};

// The windows the page does not start with come as markup (mirvetaWindows,
// put there by assemble.cmake) and are made when first opened.
Module['make'] = function (id, before) {
  if (document.getElementById(id)) return;
  document.getElementById(before).insertAdjacentHTML('beforebegin', window['mirvetaWindows'][id]);
};

// What a screen reader hears: the region is emptied first, so that the same
// words said again are heard again.
Module['say'] = function (text) {
  // The id is web/markup.cpp's; the journeys read it as ANNOUNCER (autotests/journeys/browser.py).
  var region = document.getElementById('announcer');
  region.textContent = '';
  clearTimeout(Module['sayLater']);
  Module['sayLater'] = setTimeout(function () { region.textContent = text; }, 50);
};

// A program that cannot start (no WebAssembly, a file that did not come)
// leaves the page saying so.
Module['onAbort'] = function () {
  if (window['mirvetaProblem']) window['mirvetaProblem']();
};
