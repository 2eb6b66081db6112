/*
 * The captcha's check in pages of the table layout:
 *   document.forms['f'].bvn_captcha_N.validator = new BVN_CaptchaValidator(document.forms['f'].bvn_captcha_N);
 *   ... validator.validate()
 * validate() is false, and the code input gets the focus, while no code is
 * typed; whether the code matches the image is the form processor's check
 * (the page validator asks it, and it checks again on submission).
 */
(function(window) {
'use strict';

function BVN_CaptchaValidator(input)
{
    if (!(this instanceof BVN_CaptchaValidator))
        return new BVN_CaptchaValidator(input);
    this.input = input || null;
}

BVN_CaptchaValidator.prototype.validate = function() {
    var input = this.input;
    if (!input)
        return true;
    if (String(input.value || '').replace(/^\s+|\s+$/g, '') !== '')
        return true;
    try {
        input.focus();
    } catch (e) {
        // not focusable
    }
    return false;
};

window.BVN_CaptchaValidator = BVN_CaptchaValidator;
})(typeof window !== 'undefined' ? window : this);
