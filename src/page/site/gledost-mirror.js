// The window's accessible objects as plain elements of the page, for the browser to hand to a
// screen reader: the program tells what it shows (gledostMirror.apply), and the page keeps one
// element for each object, with its role, name, state and description, laid over the pixels
// it stands for. The element of the control with the program's focus holds the page's focus,
// so that every reader follows it as it follows any page's; the keys pressed there go on to
// the canvas, where the program reads them. A reader's own click on an element presses that
// control, as a mouse click does, and a reader's own move of the focus to an element moves
// the program's there. The canvas itself is hidden from readers: the elements speak for it.
'use strict';

(() => {
    const canvas = document.getElementById('screen');
    const frame = document.getElementById('window');
    const layer = document.getElementById('mirror');
    // Each object's element and what it last showed, by the object's key (its place in the
    // tree: "w" is the window, "w.3.1" its fourth child's second); the window's element is
    // the layer, and the canvas speaks for it.
    const elements = new Map([['w', layer]]);
    const shown = new Map();
    let program = null;
    // The key of the object with the program's focus, and whether the page is moving the
    // page's focus to its element (a focus that the program, not the reader, asked for).
    let focusKey = null;
    let moving = false;
    // When the page last moved the page's focus, and how long after it a reader's own move to
    // another element is taken for the reader catching up, in milliseconds.
    let movedAt = -Infinity;
    const ReaderCatchUp = 500;
    // The roles of the controls that take the focus, whose elements may hold it.
    const focusable = new Set(['checkbox', 'radio', 'button', 'listbox', 'option', 'textbox']);

    const domId = (key) => `gm-${key.replace(/\./g, '-')}`;

    function setAttribute(element, name, value) {
        if (value === null || value === '')
            element.removeAttribute(name);
        else if (element.getAttribute(name) !== value)
            element.setAttribute(name, value);
    }

    function make(key) {
        const element = document.createElement('div');
        element.id = domId(key);
        element.addEventListener('click', (event) => {
            event.stopPropagation();
            if (program)
                program.gledostMirrorPress(key);
        });
        element.addEventListener('focus', () => {
            if (moving || !program || key === focusKey)
                return;
            // A reader that was reading elsewhere may put its caret back there just as the
            // program moves the focus (Orca in Firefox does, when a key ends its reading
            // aloud): that is no move of the reader's own, and the focus goes back to where
            // the program has it.
            if (performance.now() - movedAt < ReaderCatchUp)
                setTimeout(followFocus, 0);
            else
                program.gledostMirrorFocus(key);
        });
        elements.set(key, element);
        return element;
    }

    // Puts ELEMENT among its parent's children in the order of their objects.
    function putInPlace(element, data) {
        const parent = elements.get(data.parent);
        if (element.parentNode === parent && Number(element.dataset.index) === data.index)
            return;
        element.dataset.index = data.index;
        const next = [...parent.children].find((child) => Number(child.dataset.index) > data.index);
        parent.insertBefore(element, next || null);
    }

    // What the program says (a notification) is put into the page's one live region, which is
    // there from the start, as a reader only follows a region it has met: the same words said
    // again are put in anew.
    const region = document.getElementById('mirror-said');
    function say(text) {
        region.textContent = '';
        if (text)
            setTimeout(() => { region.textContent = text; }, 100);
    }

    // An element's description is the text of an element of its own, which it names by
    // aria-describedby: WebKit passes no aria-description on to a reader, and every engine
    // passes this. The descriptions stand in one hidden holder; a reader reads hidden text an
    // element points to.
    const descriptions = document.getElementById('mirror-descriptions');
    function describe(element, description) {
        const id = `${element.id}-d`;
        let text = document.getElementById(id);
        if (!description) {
            element.removeAttribute('aria-describedby');
            if (text)
                text.remove();
            return;
        }
        if (!text) {
            text = document.createElement('span');
            text.id = id;
            descriptions.append(text);
        }
        if (text.textContent !== description)
            text.textContent = description;
        setAttribute(element, 'aria-describedby', id);
    }

    function show(data) {
        if (data.key === 'w') {
            // The window holds both the canvas, which keeps the keyboard's focus, and the
            // elements of its controls, so that a reader knows them for an application's and
            // leaves the keys to it.
            setAttribute(frame, 'role', 'application');
            setAttribute(frame, 'aria-label', data.name);
            shown.set(data.key, data);
            return;
        }
        const before = shown.get(data.key);
        if (data.role === 'status') {
            if (data.name && (!before || before.said !== data.said || before.name !== data.name))
                say(data.name);
            shown.set(data.key, data);
            return;
        }
        const element = elements.get(data.key) || make(data.key);
        setAttribute(element, 'role', data.role);
        // Focused by the page, never by Tab: the program's Tab moves among them.
        setAttribute(element, 'tabindex', focusable.has(data.role) ? '-1' : null);
        if (data.role === 'textbox') {
            setAttribute(element, 'aria-label', data.name);
            setAttribute(element, 'aria-readonly', 'true');
            setAttribute(element, 'aria-multiline', 'true');
            if (!before || before.text !== data.text)
                element.textContent = data.text;
        } else if (data.role === '') {
            // A counter's words change in place: a text put in anew is a child gone and a child
            // come, four or five events more for a reader at every tick.
            const words = element.firstChild;
            if (words && words.nodeType === Node.TEXT_NODE && !words.nextSibling) {
                if (words.data !== data.name)
                    words.data = data.name;
            } else if (element.textContent !== data.name) {
                element.textContent = data.name;
            }
        } else {
            setAttribute(element, 'aria-label', data.name);
        }
        describe(element, data.description);
        setAttribute(element, 'aria-checked', data.checked < 0 ? null : String(data.checked === 1));
        setAttribute(element, 'aria-selected', data.role === 'option' ? String(data.selected) : null);
        // Placed within its parent's element; the window's is at 0, 0.
        const parent = shown.get(data.parent);
        const style = element.style;
        style.left = `${data.x - parent.x}px`;
        style.top = `${data.y - parent.y}px`;
        style.width = `${data.width}px`;
        style.height = `${data.height}px`;
        shown.set(data.key, data);
        putInPlace(element, data);
    }

    function remove(key) {
        const element = elements.get(key);
        if (element)
            element.remove();
        for (const known of [...elements.keys()]) {
            if (known === key || known.startsWith(`${key}.`)) {
                document.getElementById(`${domId(known)}-d`)?.remove();
                elements.delete(known);
                shown.delete(known);
            }
        }
    }

    // Where the page's focus is in the window (on the canvas or an element), it goes to the
    // element of the control with the program's focus. While an element holds it the canvas
    // leaves the page's Tab order, so that Shift+Tab from the first stop leaves the window as
    // Tab from the last does; once the focus has left the window, Tab finds the canvas again.
    function followFocus() {
        const element = focusKey && elements.get(focusKey);
        if (!element || !frame.contains(document.activeElement) || document.activeElement === element)
            return;
        moving = true;
        element.focus({preventScroll: true});
        moving = false;
        movedAt = performance.now();
        if (document.activeElement === element)
            canvas.tabIndex = -1;
    }
    canvas.addEventListener('focus', () => setTimeout(followFocus, 0));
    frame.addEventListener('focusout', (event) => {
        if (!frame.contains(event.relatedTarget))
            canvas.tabIndex = 0;
    });
    // A key pressed on an element is the program's, as on the canvas: it goes on to the canvas,
    // and what the program does not take (Tab at either end of its stops) the browser does.
    for (const type of ['keydown', 'keyup']) {
        layer.addEventListener(type, (event) => {
            if (event.target === layer)
                return;
            event.stopPropagation();
            const copy = new KeyboardEvent(type, {
                key: event.key, code: event.code, location: event.location, repeat: event.repeat,
                shiftKey: event.shiftKey, ctrlKey: event.ctrlKey, altKey: event.altKey,
                metaKey: event.metaKey, bubbles: true, cancelable: true, composed: true,
            });
            if (!canvas.dispatchEvent(copy))
                event.preventDefault();
        });
    }

    window.gledostMirror = {
        // What changed since the last message, as JSON: {elements: [...], gone: [keys],
        // focus: key}; parents come before their children.
        apply(message) {
            const {elements: changed, gone, focus} = JSON.parse(message);
            for (const key of gone)
                remove(key);
            for (const data of changed)
                show(data);
            focusKey = focus && focus !== 'w' && elements.has(focus) ? focus : null;
            followFocus();
        },
        // The running program, which the elements' clicks press its controls through.
        connect(running) {
            program = running;
        },
    };
})();
