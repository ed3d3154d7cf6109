// What the page says, in Bulgarian and English: what keeps the program from running, and how
// much of it has been downloaded.
'use strict';

(() => {
    const page = window.gledostPage;
    const {element} = page;

    const problems = {
        file: [
            'Страницата е отворена като файл (file://), а оттам браузърът не зарежда програмата. '
                + 'Поставете папката на сайта на уеб сървър и отворете адреса ѝ или в тази папка '
                + 'изпълнете „python3 -m http.server 8000 --bind 127.0.0.1“ и отворете '
                + 'http://127.0.0.1:8000/.',
            'The page was opened as a file (file://), from which the browser does not load the '
                + 'program. Put the site\'s folder on a web server and open its address, or run '
                + '"python3 -m http.server 8000 --bind 127.0.0.1" in that folder and open '
                + 'http://127.0.0.1:8000/.',
        ],
        webassembly: [
            'Този браузър не може да изпълнява WebAssembly, а програмата е направена за него. '
                + 'Отворете страницата в съвременен браузър: Chrome, Edge, Firefox или Safari.',
            'This browser cannot run WebAssembly, which the program is made of. Open the page '
                + 'in a current browser: Chrome, Edge, Firefox or Safari.',
        ],
        webgl: [
            'Браузърът не дава на страницата WebGL, с който програмата рисува прозореца си. '
                + 'Включете хардуерното (графичното) ускорение в настройките на браузъра или '
                + 'отворете страницата в друг браузър.',
            'The browser gives the page no WebGL, which the program draws its window with. '
                + 'Turn on hardware (graphics) acceleration in the browser\'s settings, or open '
                + 'the page in another browser.',
        ],
        download: [
            'Програмата не можа да се изтегли (%s). Проверете връзката с мрежата и заредете '
                + 'страницата отново.',
            'The program could not be downloaded (%s). Check the network connection and load '
                + 'the page again.',
        ],
        stopped: [
            'Програмата спря поради грешка (%s). Заредете страницата отново.',
            'The program stopped with an error (%s). Load the page again.',
        ],
    };

    page.showProblem = (kind, detail) => {
        const [bulgarian, english] = problems[kind];
        const said = String(detail === undefined ? '' : detail).slice(0, 200);
        element('problem-bg').textContent = bulgarian.replace('%s', said);
        element('problem-en').textContent = english.replace('%s', said);
        page.say('');
        element('loading').hidden = true;
        element('window').hidden = true;
        element('fullscreen').hidden = true;
        element('problem').hidden = false;
        document.body.dataset.state = 'problem';
        document.body.dataset.problem = kind;
    };

    // What a screen reader hears of the page itself, politely: that it loads, a quarter of the
    // download at a time, that the program is ready. Each is said once; what went wrong is an
    // alert of its own.
    page.say = (text) => {
        element('page-said').textContent = text;
    };

    // While the server is waited out, the page says so once, and goes quiet when it answers.
    let waitingSaid = false;
    page.showWaiting = (waiting) => {
        element('waiting').hidden = !waiting;
        if (waiting && !waitingSaid)
            page.say('Сървърът е зает. Програмата ще продължи да се изтегля, щом той отговори.');
        waitingSaid = waitingSaid || waiting;
    };

    const megabytes = (bytes) => (bytes / 1e6).toLocaleString('bg-BG',
        {minimumFractionDigits: 1, maximumFractionDigits: 1});

    // The bar moves with every piece; the reader hears 25, 50 and 75 per cent.
    let quartersSaid = 0;
    page.showProgress = (loaded) => {
        const progress = element('progress');
        progress.max = page.ProgramBytes;
        progress.value = Math.min(loaded, page.ProgramBytes);
        element('loaded').textContent =
            `Изтеглени ${megabytes(loaded)} от ${megabytes(page.ProgramBytes)} MB`;
        const quarters = Math.min(3, Math.floor(4 * loaded / page.ProgramBytes));
        if (loaded === 0)
            page.say('Програмата се зарежда…');
        else if (quarters > quartersSaid)
            page.say(`Изтеглени ${25 * quarters} %`);
        quartersSaid = Math.max(quartersSaid, quarters);
    };
})();
