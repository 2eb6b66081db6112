/* Placeholder for the captcha checker: the real client script is installed with the form runtime. */
