var contactValidator = new Validator("contact",{enable_smart_live_validation:false, message_style:'messagebox'});
contactValidator.addValidation("name",{required:true,message:"Please fill in name"} );
contactValidator.addValidation("name",{maxlen:"30",message:"The length of the input for name should not exceed 30"} );
contactValidator.addValidation("email",{required:true,message:"Please enter your e-mail"} );
contactValidator.addValidation("email",{email:true,message:"The input for email should be a valid email value"} );
contactValidator.addValidation("company",{required:true,message:"Say \"which\" company\\firm,\nnot <\/script><script>alert(1)",condition:function(){ return bvn_condition_check('contains(email,"@work")','contact')}} );
contactValidator.addValidation("code",{regexp:"^[A-Z]\\d{3}\"<\/x$",message:"Please enter a valid input for code"} );

function validate_contact_extra(formobj)
{
return formobj.name.value != 'x';
}
contactValidator.addAddnlValidationFunction(validate_contact_extra);