// Starts the program in the page: checks that the browser can run it,
// shows the download's progress, hands the program its scale, and says so
// when the program has ended. Nothing is stored and nothing is asked of any
// server but the page's own.
'use strict';
(() => {
    const script = document.currentScript;
    const program = script.dataset.program;
    const wasmBytes = Number(script.dataset.wasmBytes) || 0;
    const environment = JSON.parse(script.dataset.environment || '{}');
    const element = id => document.getElementById(id);

    const show = id => {
        for (const message of ['loading', 'problem', 'ended'])
            element(message).hidden = message !== id;
    };
    const stop = (text) => {
        element('screen').hidden = true;
        if (text !== undefined) {
            element('problem-text').textContent = text;
            show('problem');
        } else {
            show('ended');
        }
        document.querySelector(`#${text === undefined ? 'ended' : 'problem'} .restart`).focus();
    };
    for (const button of document.querySelectorAll('.restart'))
        button.addEventListener('click', () => location.reload());

    const missing = () => {
        if (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function')
            return 'WebAssembly';
        const canvas = document.createElement('canvas');
        if (!(canvas.getContext('webgl2') || canvas.getContext('webgl')))
            return 'WebGL';
        if (typeof window[`${program}_entry`] !== 'function' || typeof qtLoad !== 'function')
            return 'файлов программы';
        return null;
    };

    // The windows at the largest scale at which the largest of them (a test
    // window with its title bar) fits the page: in whole quarters from 1 up,
    // so that lines stay sharp, in twentieths below.
    const largest = { width: 560, height: 580 };
    const scale = () => {
        const fit = Math.min(window.innerWidth / largest.width, window.innerHeight / largest.height);
        return fit >= 1 ? Math.min(4, Math.floor(fit * 4) / 4) : Math.max(0.4, Math.floor(fit * 20) / 20);
    };

    // The program's code, with its download's progress.
    const download = async () => {
        const response = await fetch(`${program}.wasm`);
        if (!response.ok)
            throw new Error(`${program}.wasm: ${response.status}`);
        const length = Number(response.headers.get('Content-Length'));
        const total = (!response.headers.get('Content-Encoding') && length) || wasmBytes;
        const progress = element('progress');
        const reader = response.body.getReader();
        const chunks = [];
        let received = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done)
                break;
            chunks.push(value);
            received += value.length;
            if (total)
                progress.value = Math.min(1, received / total);
        }
        const bytes = new Uint8Array(received);
        let offset = 0;
        for (const chunk of chunks) {
            bytes.set(chunk, offset);
            offset += chunk.length;
        }
        return WebAssembly.compile(bytes);
    };

    // Qt draws each window's title bar in HTML, in a face the visitor may
    // not have: the page's own Tahoma instead, in Qt's shadow tree.
    const styleTitleBars = (tries = 0) => {
        const root = document.getElementById('qt-shadow-container')?.shadowRoot;
        if (!root) {
            if (tries < 100)
                requestAnimationFrame(() => styleTitleBars(tries + 1));
            return;
        }
        if (typeof CSSStyleSheet !== 'function' || !('adoptedStyleSheets' in root))
            return;
        const sheet = new CSSStyleSheet();
        sheet.replaceSync('.title-bar .window-name { font: bold 12px "Page Tahoma", Tahoma, sans-serif; }');
        root.adoptedStyleSheets = [...root.adoptedStyleSheets, sheet];
    };

    const start = async () => {
        const lacking = missing();
        if (lacking) {
            stop(`Этот браузер не может запустить «Мирвету»: ему недостаёт ${lacking}. `
                + 'Откройте страницу в Chromium, Firefox, Safari или Edge последних лет.');
            return;
        }
        try {
            await qtLoad({
                qt: {
                    entryFunction: window[`${program}_entry`],
                    containerElements: [element('screen')],
                    module: download(),
                    preload: ['files.json'],
                    environment: { QT_SCALE_FACTOR: String(scale()), ...environment },
                    onLoaded: () => {
                        element('loading').hidden = true;
                        styleTitleBars();
                    },
                    onExit: exit => {
                        if (exit.crashed)
                            stop(`«Мирвета» остановилась из-за ошибки${exit.text ? `: ${exit.text}` : ''}.`);
                        else
                            stop();
                    },
                },
            });
        } catch (error) {
            stop(`Не удалось запустить «Мирвету»: ${error.message || error}.`);
        }
    };
    start();
})();
