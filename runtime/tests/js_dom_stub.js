// A very small stand-in for the browser's document and form fields, enough
// for the client scripts' parts that do not need jQuery. Plain node.
'use strict';

const fs = require('fs');
const path = require('path');
const vm = require('vm');

class Node
{
    constructor(tagName)
    {
        this.tagName = tagName ? tagName.toUpperCase() : undefined;
        this.nodeType = tagName ? 1 : 3;
        this.childNodes = [];
        this.parentNode = null;
        this.className = '';
        this.id = '';
        this.listeners = {};
        this.attributes = {};
        this.style = {};
    }
    get firstChild() { return this.childNodes[0] || null; }
    get nextSibling()
    {
        if (!this.parentNode)
            return null;
        const list = this.parentNode.childNodes;
        return list[list.indexOf(this) + 1] || null;
    }
    get textContent()
    {
        if (this.nodeType === 3)
            return this.data;
        return this.childNodes.map((c) => c.textContent).join('');
    }
    set textContent(text)
    {
        for (const c of this.childNodes)
            c.parentNode = null;
        const n = new Node();
        n.data = String(text);
        n.parentNode = this;
        this.childNodes = text === '' ? [] : [ n ];
    }
    appendChild(child) { return this.insertBefore(child, null); }
    insertBefore(child, before)
    {
        if (child.parentNode)
            child.parentNode.removeChild(child);
        const at = before ? this.childNodes.indexOf(before) : -1;
        if (at < 0)
            this.childNodes.push(child);
        else
            this.childNodes.splice(at, 0, child);
        child.parentNode = this;
        return child;
    }
    removeChild(child)
    {
        this.childNodes.splice(this.childNodes.indexOf(child), 1);
        child.parentNode = null;
        return child;
    }
    getAttribute(name)
    {
        return Object.prototype.hasOwnProperty.call(this.attributes, name) ? this.attributes[name] : null;
    }
    addEventListener(type, fn) { (this.listeners[type] = this.listeners[type] || []).push(fn); }
    dispatchEvent(event)
    {
        event.target = event.target || this;
        for (let node = this; node; node = node.parentNode) {
            for (const fn of node.listeners[event.type] || [])
                fn.call(node, event);
            if (!event.bubbles || event.stopped)
                break;
        }
        return !event.defaultPrevented;
    }
    focus() { this.ownerDocument && (this.ownerDocument.activeElement = this); }
}

function makeEvent(type, bubbles = true)
{
    return {
        type,
        bubbles,
        defaultPrevented : false,
        stopped : false,
        preventDefault() { this.defaultPrevented = true; },
        stopImmediatePropagation() { this.stopped = true; },
    };
}

class Document extends Node
{
    constructor()
    {
        super('#document');
        this.nodeType = 9;
        this.forms = {};
        this.body = new Node('body');
        this.appendChild(this.body);
        this.activeElement = null;
    }
    createElement(tag)
    {
        const el = new Node(tag);
        el.ownerDocument = this;
        return el;
    }
    createTextNode(text)
    {
        const n = new Node();
        n.data = String(text);
        return n;
    }
    getElementById(id)
    {
        const walk = (node) => {
            if (node.id === id)
                return node;
            for (const c of node.childNodes) {
                const f = walk(c);
                if (f)
                    return f;
            }
            return null;
        };
        return walk(this);
    }
}

// fields: [{type, name, value, checked, id, options:[{value, text, selected}], container}]
// A field with "container" is placed inside that container division (id).
function makeForm(document, formName, fields)
{
    const form = document.createElement('form');
    form.id = formName;
    form.attributes.id = formName; // as the browser reflects it
    form.elements = {};
    const containers = {};
    document.body.appendChild(form);
    for (const field of fields) {
        const tag = field.type.startsWith('select') ? 'select'
                    : field.type === 'textarea'     ? 'textarea'
                                                   : 'input';
        const el = document.createElement(tag);
        const {options, ...plain} = field;
        Object.assign(el, {checked : false, disabled : false}, plain);
        if (!options && el.value === undefined)
            el.value = '';
        el.form = form;
        if (field.options) {
            el.options = field.options.map((o) => Object.assign({selected : false, text : o.value}, o));
            // As in the browser: a list's value is its first selected item's.
            Object.defineProperty(el, 'value', {
                get() {
                    const o = this.options.find((x) => x.selected);
                    return o ? o.value : '';
                },
                set(v) { this.options.forEach((x) => (x.selected = x.value === v)); },
            });
        }
        let parent = form;
        if (field.container) {
            parent = containers[field.container];
            if (!parent) {
                parent = containers[field.container] = document.createElement('div');
                parent.id = field.container;
                form.appendChild(parent);
            }
        }
        parent.appendChild(el);
        const existing = form.elements[field.name];
        if (!existing)
            form.elements[field.name] = el;
        else if (existing.tagName)
            form.elements[field.name] = [ existing, el ];
        else
            existing.push(el);
        // Named fields are properties of the form, over its own ones.
        form[field.name] = form.elements[field.name];
    }
    document.forms[formName] = form;
    return form;
}

// A fresh window with the given client scripts loaded (paths under runtime/client).
function loadScripts(files, extra = {})
{
    const document = new Document();
    const window = {
        document,
        console,
        alerts : [],
        setTimeout,
        Date,
        Math,
        JSON,
        location : {protocol : 'http:', host : 'example.test'}
    };
    window.alert = (text) => window.alerts.push(String(text));
    window.window = window;
    Object.assign(window, extra);
    document.defaultView = window;
    const context = vm.createContext(window);
    for (const file of files) {
        const full = path.join(__dirname, '..', 'client', file);
        vm.runInContext(fs.readFileSync(full, 'utf8'), context, {filename : full});
    }
    return window;
}

// Runs the cases; exits non-zero when one fails.
function run(cases)
{
    let failed = 0;
    for (const [name, fn] of cases) {
        try {
            fn();
            console.log('ok   ' + name);
        } catch (e) {
            failed++;
            console.log('FAIL ' + name + '\n     ' + (e && e.stack ? e.stack : e));
        }
    }
    console.log(failed ? failed + ' failed' : 'all passed');
    process.exit(failed ? 1 : 0);
}

module.exports = {
    makeForm,
    makeEvent,
    loadScripts,
    run
};
